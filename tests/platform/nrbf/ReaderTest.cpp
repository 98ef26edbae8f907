/*
 * Runs byte streams through Read and checks either the Document that comes back or the error text.
 * Streams from disk enter through ReadOrFail; AsClass, MemberObject, Primitive and Text then walk
 * from the root object to single member values. Those helpers record a failure and return an empty
 * fallback instead of stopping, so one wrong member does not hide the checks after it. The other
 * streams are put together with ByteBuilder, either to pin down how a record is read or to pair
 * malformed bytes with a piece of the expected error.
 */
#include <gtest/gtest.h>

#include "platform/nrbf/NrbfTestSupport.h"
#include "platform/nrbf/Reader.h"

namespace nrbf {
namespace {

using test::ByteBuilder;
using test::LoadReferenceStream;

// A failed read is reported with the reader's error and yields an empty Document, because EXPECT
// does not leave the function. Callers keep the result in a local variable, since the objects they
// look at are reached through pointers the document hands out.
Document ReadOrFail(std::string_view name) {
    std::vector<std::uint8_t> bytes = LoadReferenceStream(name);
    ReadResult result = Read(bytes);
    EXPECT_TRUE(result.document) << name << ": " << result.error;
    return result.document.value_or(Document{});
}

const ClassObject& AsClass(const Object* object) {
    // Static because a reference to it is returned. Its ClassInfo is allocated rather than null,
    // so a caller can still read classInfo->name after the failure has been recorded. A null
    // `object` ends here too: std::get_if returns null for it.
    static const ClassObject none{std::make_shared<ClassInfo>(), {}};
    const auto* found = std::get_if<ClassObject>(object);
    EXPECT_TRUE(found) << "not a class instance";
    return found ? *found : none;
}

// Find gives the member's Value and Resolve the object behind it. A missing member goes on as a
// null object, so AsClass adds its own failure and returns its empty instance.
const ClassObject& MemberObject(const Document& document, const ClassObject& owner,
                                std::string_view name) {
    const Value* value = owner.Find(name);
    EXPECT_TRUE(value) << "no member " << name;
    return AsClass(value ? document.Resolve(*value) : nullptr);
}

// T must be the exact type the reader stored: nothing is converted, so asking for an Int32 where
// the stream gave an Int16 fails. The fallback T{} is zero or false and may equal the value a test
// expects; the EXPECT in here is what fails the test then.
template <class T>
T Primitive(const ClassObject& owner, std::string_view name) {
    const Value* value = owner.Find(name);
    EXPECT_TRUE(value && std::holds_alternative<T>(*value)) << name << " has another type";
    return value && std::holds_alternative<T>(*value) ? std::get<T>(*value) : T{};
}

std::string Text(const Document& document, const ClassObject& owner, std::string_view name) {
    const Value* value = owner.Find(name);
    const auto* text = value ? std::get_if<StringObject>(document.Resolve(*value)) : nullptr;
    EXPECT_TRUE(text) << name << " is not a string";
    return text ? text->value : std::string();
}

TEST(NrbfReaderReferenceStreams, LinkAreaHasTwoInt32Members) {
    Document document = ReadOrFail(test::LINK_AREA);
    EXPECT_EQ(document.rootId, 1);
    EXPECT_EQ(document.headerId, -1);
    const ClassObject& root = AsClass(document.Root());
    EXPECT_EQ(root.classInfo->name, "System.Windows.Forms.LinkArea");
    EXPECT_EQ(root.classInfo->libraryId, 2);
    EXPECT_TRUE(document.libraries.at(2).starts_with("System.Windows.Forms, Version=4.0.0.0"));
    ASSERT_EQ(root.classInfo->members.size(), 2u);
    EXPECT_EQ(root.classInfo->members[0], Member::Primitive("start", PrimitiveType::Int32));
    EXPECT_EQ(Primitive<std::int32_t>(root, "start"), 5);
    EXPECT_EQ(Primitive<std::int32_t>(root, "length"), 7);
}

TEST(NrbfReaderReferenceStreams, PaddingReadsBooleanAsOneByte) {
    Document document = ReadOrFail(test::PADDING);
    const ClassObject& root = AsClass(document.Root());
    EXPECT_EQ(root.classInfo->name, "System.Windows.Forms.Padding");
    EXPECT_FALSE(Primitive<bool>(root, "_all"));
    // Padding(left 1, top 2, right 3, bottom 4): the stream holds _top before _left.
    EXPECT_EQ(Primitive<std::int32_t>(root, "_top"), 2);
    EXPECT_EQ(Primitive<std::int32_t>(root, "_left"), 1);
    EXPECT_EQ(Primitive<std::int32_t>(root, "_right"), 3);
    EXPECT_EQ(Primitive<std::int32_t>(root, "_bottom"), 4);
}

TEST(NrbfReaderReferenceStreams, AxHostStateReferencesAByteArrayWrittenAfterIt) {
    Document document = ReadOrFail(test::AX_HOST_STATE);
    const ClassObject& root = AsClass(document.Root());
    EXPECT_EQ(root.classInfo->name, "System.Windows.Forms.AxHost+State");
    EXPECT_EQ(root.classInfo->members.at(0).type, BinaryType::PrimitiveArray);
    EXPECT_EQ(root.classInfo->members.at(0).primitive, PrimitiveType::Byte);
    EXPECT_EQ(std::get<Reference>(*root.Find("Data")).id, 3);
    const auto* data = std::get_if<ArrayObject>(document.Find(3));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->primitive, PrimitiveType::Byte);
    ASSERT_EQ(data->elements.size(), 34u);
    // Each element is a Value holding one byte, taken out as uint8_t before it becomes a
    // character. Indexes 13 to 22 are the ten letters of "licenseKey", and 33 is the last of the
    // 34.
    std::string licence;
    for (std::size_t i = 13; i < 23; ++i)
        licence += static_cast<char>(std::get<std::uint8_t>(data->elements[i]));
    EXPECT_EQ(licence, "licenseKey");
    EXPECT_EQ(std::get<std::uint8_t>(data->elements[33]), 'c');
}

TEST(NrbfReaderReferenceStreams, ListViewItemHasNullsInlineClassesAndASecondLibrary) {
    Document document = ReadOrFail(test::LIST_VIEW_ITEM);
    ASSERT_EQ(document.libraries.size(), 2u);
    EXPECT_TRUE(document.libraries.at(3).starts_with("System.Drawing, Version=4.0.0.0"));
    const ClassObject& root = AsClass(document.Root());
    EXPECT_EQ(root.classInfo->name, "System.Windows.Forms.ListViewItem");
    EXPECT_EQ(Text(document, root, "Text"), "Item1");
    EXPECT_EQ(Primitive<std::int32_t>(root, "ImageIndex"), 0);
    EXPECT_TRUE(Primitive<bool>(root, "Checked"));
    EXPECT_TRUE(Primitive<bool>(root, "UseItemStyleForSubItems"));

    // BackColor is written inline with a negative id; ForeColor reuses its class by id.
    const ClassObject& back = MemberObject(document, root, "BackColor");
    const ClassObject& fore = MemberObject(document, root, "ForeColor");
    // An object written inline is stored like one written elsewhere: the member keeps only a
    // Reference, here with id -5, and Resolve finds the object by it. Negative ids therefore have
    // to work as keys.
    EXPECT_EQ(std::get<Reference>(*root.Find("BackColor")).id, -5);
    EXPECT_EQ(std::get<Reference>(*root.Find("ForeColor")).id, -7);
    // Compares the pointers, not the contents: both colours must share one ClassInfo, because
    // ForeColor's record only names the class by id.
    EXPECT_EQ(back.classInfo, fore.classInfo);
    EXPECT_EQ(back.classInfo->name, "System.Drawing.Color");
    EXPECT_EQ(back.classInfo->libraryId, 3);
    // A null member is present and holds std::monostate, which is different from Find returning a
    // null pointer for an unknown name.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*back.Find("name")));
    EXPECT_EQ(Primitive<std::int64_t>(back, "value"), 0);
    EXPECT_EQ(Primitive<std::int16_t>(back, "knownColor"), 35);
    EXPECT_EQ(Primitive<std::int16_t>(fore, "knownColor"), 164);
    EXPECT_EQ(Primitive<std::int16_t>(fore, "state"), 1);

    // Font is referenced by id 6 and written after the root.
    const ClassObject& font = MemberObject(document, root, "Font");
    EXPECT_EQ(font.classInfo->name, "System.Drawing.Font");
    EXPECT_EQ(Text(document, font, "Name"), "Microsoft Sans Serif");
    EXPECT_EQ(Primitive<float>(font, "Size"), 9.0f);
    // A .NET enum is serialised as an object with a single field named value__, so its number lies
    // one step deeper than a plain Int32 member.
    EXPECT_EQ(Primitive<std::int32_t>(MemberObject(document, font, "Style"), "value__"), 0);
    EXPECT_EQ(Primitive<std::int32_t>(MemberObject(document, font, "Unit"), "value__"), 3);
}

// Cuts each stream at every length from 0 to one byte short of whole, which covers breaks inside a
// field as well as between two records. An empty fixture would skip that loop and prove nothing,
// hence the ASSERT before it.
TEST(NrbfReaderReferenceStreams, EveryShortenedOrLengthenedStreamIsRejected) {
    for (std::string_view name : test::REFERENCE_STREAMS) {
        std::vector<std::uint8_t> bytes = LoadReferenceStream(name);
        ASSERT_FALSE(bytes.empty()) << name;
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            ReadResult result = Read(std::span(bytes).first(length));
            EXPECT_FALSE(result.document) << name << " cut to " << length;
            EXPECT_FALSE(result.error.empty());
        }
        // 0x0B is the message end record itself, so even a byte that is valid as a record must be
        // refused once the message has ended.
        bytes.push_back(0x0B);
        EXPECT_NE(Read(bytes).error.find("after the message end"), std::string::npos) << name;
    }
}

// The reader has to count elements, not records: four records fill the first array, 1 + 3 + 1 + 1
// = 6, and two fill the second, 300 + 1 = 301. Record 0x0D has a one-byte count; 300 needs the
// four-byte count of 0x0E.
TEST(NrbfReaderRecords, ObjectAndStringArraysExpandRunsOfNulls) {
    ByteBuilder stream;
    stream.Header();
    stream.Byte(0x10).Int32(1).Int32(6);    // ArraySingleObject 1 of 6 elements:
    stream.ObjectString(2, "a");            //   "a" (string object 2)
    stream.Byte(0x0D).Byte(3);              //   three nulls
    stream.Byte(0x09).Int32(2);             //   "a" again, by reference
    stream.Byte(0x08).Byte(0x08).Int32(7);  //   the Int32 7
    stream.Byte(0x11).Int32(3).Int32(301);  // ArraySingleString 3 of 301 elements:
    stream.Byte(0x0E).Int32(300);           //   300 nulls
    stream.ObjectString(4, "b");            //   "b"
    stream.Byte(0x0B);
    ReadResult read = Read(stream.bytes);
    ASSERT_TRUE(read.document) << read.error;
    const auto& objects = std::get<ArrayObject>(*read.document->Root());
    EXPECT_EQ(objects.elementType, BinaryType::Object);
    // An empty Value is a null. Both places that hold "a" are Reference{2}, including the one
    // where the string was written inline.
    EXPECT_EQ(objects.elements,
              (std::vector<Value>{Reference{2}, {}, {}, {}, Reference{2}, std::int32_t{7}}));
    const auto& strings = std::get<ArrayObject>(*read.document->Find(3));
    EXPECT_EQ(strings.elementType, BinaryType::String);
    ASSERT_EQ(strings.elements.size(), 301u);
    EXPECT_EQ(strings.elements[299], Value());
    EXPECT_EQ(std::get<StringObject>(*read.document->Resolve(strings.elements[300])).value, "b");
}

// These class records declare no member types, so the reader cannot tell a value's width from the
// class. Each value comes as a record that says what it is.
TEST(NrbfReaderRecords, ClassesWithoutMemberTypesHoldARecordPerValue) {
    ByteBuilder stream;
    stream.Header();
    stream.Byte(0x02).Int32(1).String("S");              // SystemClassWithMembers 1 "S"
    stream.Int32(2).String("x").String("y");             //   members x, y
    // 0x07 names Int16 and the bytes are little-endian: FD FF is 0xFFFD, or 65533, which is -3 as
    // a signed 16-bit number.
    stream.Byte(0x08).Byte(0x07).Byte(0xFD).Byte(0xFF);  //   x = (Int16) -3
    stream.Byte(0x06).Int32(2).String("t");              //   y = "t"
    stream.Library();                                    // BinaryLibrary 2
    stream.Byte(0x03).Int32(3).String("C");              // ClassWithMembers 3 "C"
    stream.Int32(1).String("z").Int32(2);                //   member z, library 2
    stream.Byte(0x0A);                                   //   z = null
    stream.Byte(0x0B);
    ReadResult read = Read(stream.bytes);
    ASSERT_TRUE(read.document) << read.error;
    const auto& system = std::get<ClassObject>(*read.document->Root());
    EXPECT_FALSE(system.classInfo->hasMemberTypes);
    EXPECT_EQ(system.classInfo->libraryId, 0);
    EXPECT_EQ(*system.Find("x"), Value(std::int16_t{-3}));
    EXPECT_EQ(std::get<StringObject>(*read.document->Resolve(*system.Find("y"))).value, "t");
    const auto& other = std::get<ClassObject>(*read.document->Find(3));
    EXPECT_EQ(other.classInfo->libraryId, 2);
    EXPECT_EQ(*other.Find("z"), Value());
}

struct Malformed {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

// A class "C" of library 2 with one member typed by `type` (and `info`), whose value follows.
ByteBuilder OneMemberClass(std::uint8_t type, std::vector<std::uint8_t> info = {}) {
    ByteBuilder builder;
    builder.Header().Library().Byte(0x05).Int32(1).String("C").Int32(1).String("m").Byte(type);
    // What `info` holds depends on the type byte before it: {0x01} after 0x00 is the primitive's
    // own type, while {1, 'D', 9, 0, 0, 0} after 0x04 is the class name "D" and library id 9.
    for (std::uint8_t byte : info) builder.Byte(byte);
    // The library id closes the class definition. The caller appends the member's value and the
    // message end, or leaves them out when the error comes earlier.
    return builder.Int32(2);
}

// A class "A" whose one Object member holds another "A" inline, `levels` deep, then a null.
std::vector<std::uint8_t> NestedClasses(int levels) {
    ByteBuilder builder;
    builder.Header()
        .Library()
        .Byte(0x05)
        .Int32(1)
        .String("A")
        .Int32(1)
        .String("m")
        .Byte(0x02)
        .Int32(2);
    // Each 0x01 record holds a new object id and then metadata id 1, the root's, so its single
    // member is whatever record follows. With `levels` = 2 that makes the root, object 10 and
    // object 11, whose member is the null. Ids from 10 up keep clear of the root's id 1.
    for (int i = 0; i < levels; ++i) builder.Byte(0x01).Int32(10 + i).Int32(1);
    return builder.Byte(0x0A).Byte(0x0B).bytes;
}

// Rejection alone would not show that the right check fired, so each row also names a piece of the
// error it must get. Many streams simply stop after the offending field: the reader has to fail
// there, before it can miss the message end.
TEST(NrbfReaderMalformed, RejectsWhatItDoesNotUnderstandAndSaysWhy) {
    // The header is 1 + 4 * 4 = 17 bytes, so the record byte 0x42 (66) sits at byte 17. Two Int32
    // elements need 8 bytes where 5 are left. String lengths hold 7 bits per byte, lowest first:
    // E8 07 is 104 + 7 * 128 = 1000, and four bytes FF followed by 0F make 2^32 - 1, more than a
    // signed 32-bit length can hold.
    const Malformed cases[] = {
        {"empty", {}, "truncated"},
        {"no header", ByteBuilder().Byte(0x0B).bytes, "not a binary object stream"},
        {"version 2.0", ByteBuilder().Byte(0x00).Int32(1).Int32(-1).Int32(2).Int32(0).bytes,
         "format version"},
        {"no message end", ByteBuilder().Header().bytes, "no message end"},
        {"no root object", ByteBuilder().Header().Byte(0x0B).bytes, "root object id 1"},
        {"unknown record", ByteBuilder().Header().Byte(0x42).bytes,
         "unknown record type 66 (at byte 17)"},
        {"reference at top level", ByteBuilder().Header().Byte(0x09).Int32(1).Byte(0x0B).bytes,
         "unexpected MemberReference"},
        {"multi-dimensional array", ByteBuilder().Header().Byte(0x07).Int32(1).bytes,
         "unexpected BinaryArray"},
        {"remoting call", ByteBuilder().Header().Byte(0x15).bytes, "unexpected MethodCall"},
        {"object id 0", ByteBuilder().Header().ObjectString(0, "x").Byte(0x0B).bytes,
         "object id 0"},
        {"id used twice",
         ByteBuilder().Header().ObjectString(1, "x").ObjectString(1, "y").Byte(0x0B).bytes,
         "used twice"},
        {"library used twice", ByteBuilder().Header().Library().Library().bytes,
         "library id 2 used twice"},
        {"unknown library",
         ByteBuilder().Header().Byte(0x05).Int32(1).String("C").Int32(0).Int32(7).Byte(0x0B).bytes,
         "unknown library id 7"},
        {"unknown member class library", OneMemberClass(0x04, {1, 'D', 9, 0, 0, 0}).bytes,
         "unknown library id 9"},
        {"reference to nothing", OneMemberClass(0x02).Byte(0x09).Int32(5).Byte(0x0B).bytes,
         "unknown object id 5"},
        {"unknown class metadata", ByteBuilder().Header().Byte(0x01).Int32(1).Int32(4).bytes,
         "unknown class metadata id 4"},
        {"Boolean of 2", OneMemberClass(0x00, {0x01}).Byte(0x02).Byte(0x0B).bytes,
         "Boolean other than 0 or 1"},
        {"Decimal member", OneMemberClass(0x00, {0x05}).bytes, "Decimal"},
        {"String as a primitive", OneMemberClass(0x00, {0x12}).bytes, "not a value type"},
        {"unknown member type", OneMemberClass(0x09).bytes, "unknown member type 9"},
        {"null run in a member", OneMemberClass(0x02).Byte(0x0D).Byte(2).Byte(0x0B).bytes,
         "unexpected ObjectNullMultiple256"},
        {"class in a string member", OneMemberClass(0x01).Byte(0x01).Int32(3).Int32(1).bytes,
         "unexpected ClassWithId"},
        {"huge member count",
         ByteBuilder().Header().Library().Byte(0x05).Int32(1).String("C").Int32(0x7FFFFFFF).bytes,
         "member count"},
        {"negative member count",
         ByteBuilder().Header().Library().Byte(0x05).Int32(1).String("C").Int32(-1).bytes,
         "negative member count"},
        {"huge array",
         ByteBuilder().Header().Byte(0x0F).Int32(1).Int32(0x7FFFFFFF).Byte(0x01).Byte(0).bytes,
         "array length 2147483647 beyond the data left"},
        {"huge Int32 array",
         ByteBuilder().Header().Byte(0x0F).Int32(1).Int32(2).Byte(0x08).Int32(0).Byte(0x0B).bytes,
         "array length 2 beyond"},
        {"negative array", ByteBuilder().Header().Byte(0x0F).Int32(1).Int32(-1).Byte(0x01).bytes,
         "negative array length"},
        {"huge object array", ByteBuilder().Header().Byte(0x10).Int32(1).Int32(0x7FFFFFFF).bytes,
         "values"},
        {"null run past the end",
         ByteBuilder().Header().Byte(0x10).Int32(1).Int32(2).Byte(0x0D).Byte(3).Byte(0x0B).bytes,
         "past the array end"},
        {"zero nulls",
         ByteBuilder().Header().Byte(0x10).Int32(1).Int32(2).Byte(0x0E).Int32(0).bytes,
         "zero nulls"},
        {"array in a string array",
         ByteBuilder().Header().Byte(0x11).Int32(1).Int32(1).Byte(0x0F).bytes,
         "unexpected ArraySinglePrimitive"},
        {"string longer than the data",
         ByteBuilder().Header().Byte(0x06).Int32(1).Byte(0xE8).Byte(0x07).Byte('x').bytes,
         "length 1000 of a string value beyond the data left"},
        {"string length past 2^31",
         ByteBuilder().Header().Byte(0x06).Int32(1).Int32(-1).Byte(0x0F).bytes, "overlong length"},
        {"Char not UTF-8", OneMemberClass(0x00, {0x03}).Byte(0xFF).Byte(0x0B).bytes, "Char"},
        {"nested too deeply", NestedClasses(100), "nested too deeply"},
    };
    for (const Malformed& each : cases) {
        ReadResult result = Read(each.bytes);
        EXPECT_FALSE(result.document) << each.what;
        EXPECT_NE(result.error.find(each.reason), std::string::npos)
            << each.what << ": \"" << result.error << "\" lacks \"" << each.reason << "\"";
    }
}

TEST(NrbfReaderMalformed, NestingAndValueCountStayWithinTheLimits) {
    EXPECT_TRUE(Read(NestedClasses(20)).document);
    EXPECT_FALSE(Read(NestedClasses(20), {.maxDepth = 10}).document);

    std::vector<std::uint8_t> bytes = LoadReferenceStream(test::AX_HOST_STATE);
    // 35 is the exact count: the 34 elements of the byte array plus the root's Data member. A
    // total equal to maxValues is accepted and one above it is refused.
    EXPECT_TRUE(Read(bytes, {.maxValues = 35}).document);
    ReadResult over = Read(bytes, {.maxValues = 34});
    EXPECT_FALSE(over.document);
    EXPECT_NE(over.error.find("more than 34 values"), std::string::npos) << over.error;
}

}  // namespace
}  // namespace nrbf
