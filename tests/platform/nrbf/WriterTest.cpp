/*
 * Checks the Writer first against fixed bytes and then against the reader. A round trip alone
 * would miss a mistake that Writer and Read share, so the first two tests compare with bytes that
 * do not come from either. The calls on a Writer follow the order of the stream: header, library,
 * class, one value per declared member, the arrays those values refer to, and the message end.
 */
#include <gtest/gtest.h>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace nrbf {
namespace {

TEST(NrbfWriter, SmallRecordMatchesBytesWorkedOutByHand) {
    // class "P" of library "L": a = true (Boolean), n = -2 (Int32), f -> {true, false} (bool[])
    const std::vector<std::uint8_t> expected = {
        // SerializationHeaderRecord: type 00, RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0
        0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00,
        // BinaryLibrary: type 0C, LibraryId 2, LibraryName of length 1: "L"
        0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 'L',
        // ClassWithMembersAndTypes: type 05, ObjectId 1, Name "P", MemberCount 3, names "a" "n" "f"
        0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'P', 0x03, 0x00, 0x00, 0x00, 0x01, 'a', 0x01, 'n', 0x01,
        'f',
        //   BinaryTypeEnums: Primitive 00, Primitive 00, PrimitiveArray 07
        0x00, 0x00, 0x07,
        //   AdditionalInfos: Boolean 01, Int32 08, Boolean 01 (the array's elements)
        0x01, 0x08, 0x01,
        //   LibraryId 2
        0x02, 0x00, 0x00, 0x00,
        // Member values: a = 01; n = -2 as FE FF FF FF; f = MemberReference (09) to object 3
        0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x09, 0x03, 0x00, 0x00, 0x00,
        // ArraySinglePrimitive: type 0F, ObjectId 3, Length 2, Boolean 01, elements 01 00
        0x0F, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00,
        // MessageEnd
        0x0B};
    // The order here sets the order of names, type bytes and extra type information in the class
    // record, and the values written below have to follow it.
    const std::vector<Member> members = {
        Member::Primitive("a", PrimitiveType::Boolean),
        Member::Primitive("n", PrimitiveType::Int32),
        Member::PrimitiveArray("f", PrimitiveType::Boolean),
    };
    Writer writer;
    writer.WriteHeader(1);
    writer.WriteLibrary(2, "L");
    writer.WriteClassWithMembersAndTypes(1, "P", members, 2);
    writer.WriteBoolean(true);
    writer.WriteInt32(-2);
    // The member holds just the id; the array is a record of its own behind the class. The 3 has
    // to match the id given to WriteBooleanArray.
    writer.WriteMemberReference(3);
    writer.WriteBooleanArray(3, {true, false});
    writer.WriteMessageEnd();
    EXPECT_EQ(writer.getBytes(), expected);
}

TEST(NrbfWriter, StringLengthIsWrittenInSevenBitGroupsLowFirst) {
    // Seven bits go into a byte, and the top bit says that more follow. 300 is 2 * 128 + 44, so it
    // becomes 0x2C with the top bit set, 0xAC, and then 0x02. The other lengths lie on both sides
    // of 128 and 16384, where the prefix grows by a byte.
    const std::pair<std::size_t, std::vector<std::uint8_t>> cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
    };
    for (const auto& [length, prefix] : cases) {
        Writer writer;
        writer.WriteString(std::string(length, 'x'));
        // The two iterators come from separate getBytes calls, so both calls must give the same
        // container.
        std::vector<std::uint8_t> head(
            writer.getBytes().begin(),
            writer.getBytes().begin() + static_cast<long>(prefix.size()));
        EXPECT_EQ(head, prefix) << length;
        // The total shows that nothing but prefix and text was written: 2 + 300 bytes for a length
        // of 300.
        EXPECT_EQ(writer.getBytes().size(), prefix.size() + length) << length;
    }
}

TEST(NrbfWriter, EveryRecordItWritesReadsBack) {
    // A name of 200 characters needs a two-byte length, which the short names do not exercise.
    const std::string longName(200, 'n');
    const std::vector<Member> members = {
        Member::Primitive("flag", PrimitiveType::Boolean),
        Member::Primitive("small", PrimitiveType::Byte),
        Member::OfKind(longName, BinaryType::String),
        Member::PrimitiveArray("bytes", PrimitiveType::Byte),
        Member::PrimitiveArray("numbers", PrimitiveType::Int32),
        Member::OfKind("nothing", BinaryType::Object),
        Member::Class("other", "Other", 2),
        Member::SystemClass("system", "System.Version"),
    };
    const std::uint8_t bytes[] = {0, 7, 255};
    // The smallest Int32 is written as a difference because 2147483648 does not fit in an int.
    const std::int32_t numbers[] = {-2147483647 - 1, 0, 2147483647};
    Writer writer;
    writer.WriteHeader(1);
    writer.WriteLibrary(2, "Library");
    writer.WriteClassWithMembersAndTypes(1, "Everything", members, 2);
    writer.WriteBoolean(false);
    writer.WriteByte(200);
    // This string stands in place as the member's value, unlike the arrays, which follow the
    // class. In UTF-8 the é takes two bytes, so the length counts 6 and not 5.
    writer.WriteBinaryObjectString(3, "héllo");
    writer.WriteMemberReference(4);
    writer.WriteMemberReference(5);
    // Three nulls, one for each of the last three members: nothing, other and system.
    writer.WriteObjectNull();
    writer.WriteObjectNull();
    writer.WriteObjectNull();
    writer.WriteByteArray(4, bytes);
    writer.WriteInt32Array(5, numbers);
    writer.WriteMessageEnd();

    ReadResult read = Read(writer.getBytes());
    ASSERT_TRUE(read.document) << read.error;
    const Document& document = *read.document;
    EXPECT_EQ(document.libraries.at(2), "Library");
    const auto& root = std::get<ClassObject>(*document.Root());
    EXPECT_EQ(root.classInfo->name, "Everything");
    EXPECT_EQ(root.classInfo->members, members);
    EXPECT_EQ(*root.Find("flag"), Value(false));
    // The type is spelt out because variants compare equal only when they hold the same
    // alternative; a plain 200 would be an Int32 and differ.
    EXPECT_EQ(*root.Find("small"), Value(std::uint8_t{200}));
    EXPECT_EQ(std::get<StringObject>(*document.Resolve(*root.Find(longName))).value, "héllo");
    EXPECT_EQ(std::get<ArrayObject>(*document.Resolve(*root.Find("bytes"))).elements,
              (std::vector<Value>{std::uint8_t{0}, std::uint8_t{7}, std::uint8_t{255}}));
    EXPECT_EQ(std::get<ArrayObject>(*document.Resolve(*root.Find("numbers"))).elements,
              (std::vector<Value>{numbers[0], numbers[1], numbers[2]}));
    EXPECT_EQ(*root.Find("nothing"), Value());
    EXPECT_EQ(*root.Find("other"), Value());
}

}  // namespace
}  // namespace nrbf
