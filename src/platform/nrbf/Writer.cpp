/*
 * Builds a stream by appending to one byte vector. Nothing already written is revisited, so each
 * count or length goes out before the data it describes. Record methods put the type byte first
 * and send their fields through the same integer and string helpers, while the bare value methods
 * add no type byte. The buffer is the only state: ids, member counts and record order are not
 * checked here, so the caller must keep them consistent.
 */
#include "platform/nrbf/Writer.h"

#include <cassert>
#include <limits>

namespace nrbf {

void Writer::WriteRecordType(RecordType type) {
    bytes.push_back(static_cast<std::uint8_t>(type));
}

// SerializationHeaderRecord: 00 | RootId i32 | HeaderId i32 | MajorVersion i32 | MinorVersion i32
void Writer::WriteHeader(std::int32_t rootId, std::int32_t headerId) {
    WriteRecordType(RecordType::SerializedStreamHeader);
    WriteInt32(rootId);
    WriteInt32(headerId);
    WriteInt32(1);
    WriteInt32(0);
}

// BinaryLibrary: 0C | LibraryId i32 | LibraryName string
void Writer::WriteLibrary(std::int32_t libraryId, std::string_view name) {
    WriteRecordType(RecordType::BinaryLibrary);
    WriteInt32(libraryId);
    WriteString(name);
}

// ClassWithMembersAndTypes: 05 | ClassInfo | MemberTypeInfo | LibraryId i32
void Writer::WriteClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                           std::span<const Member> members,
                                           std::int32_t libraryId) {
    // The record stops after the library id. The caller then owes one value per member, in the
    // order of `members`: bare bytes for a Primitive member, a record such as a reference or null
    // for the others.
    WriteRecordType(RecordType::ClassWithMembersAndTypes);
    // ClassInfo: ObjectId i32 | Name string | MemberCount i32 | MemberNames string[]
    WriteInt32(objectId);
    WriteString(className);
    WriteInt32(static_cast<std::int32_t>(members.size()));
    for (const Member& member : members) WriteString(member.name);
    // MemberTypeInfo: BinaryTypeEnum u8[] | AdditionalInfo per member
    for (const Member& member : members) bytes.push_back(static_cast<std::uint8_t>(member.type));
    // This is a separate pass because all type bytes come before the first extra info. A Boolean,
    // a String and an Int32 array give 00 01 07, then 01 08; the String adds nothing.
    for (const Member& member : members) {
        switch (member.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                bytes.push_back(static_cast<std::uint8_t>(member.primitive));
                break;
            case BinaryType::SystemClass:
                WriteString(member.className);
                break;
            case BinaryType::Class:
                WriteString(member.className);
                WriteInt32(member.libraryId);
                break;
            default:
                break;
        }
    }
    WriteInt32(libraryId);
}

void Writer::WriteBoolean(bool value) {
    bytes.push_back(value ? 1 : 0);
}

void Writer::WriteByte(std::uint8_t value) {
    bytes.push_back(value);
}

void Writer::WriteInt32(std::int32_t value) {
    // Shifting the unsigned form gives the two's complement bytes, low one first: 258 becomes 02
    // 01 00 00 and -1 becomes FF FF FF FF.
    auto raw = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(raw >> shift));
}

// MemberReference: 09 | IdRef i32
void Writer::WriteMemberReference(std::int32_t objectId) {
    WriteRecordType(RecordType::MemberReference);
    WriteInt32(objectId);
}

// ObjectNull: 0A
void Writer::WriteObjectNull() {
    WriteRecordType(RecordType::ObjectNull);
}

// BinaryObjectString: 06 | ObjectId i32 | Value string
void Writer::WriteBinaryObjectString(std::int32_t objectId, std::string_view value) {
    WriteRecordType(RecordType::BinaryObjectString);
    WriteInt32(objectId);
    WriteString(value);
}

// ArraySinglePrimitive: 0F | ObjectId i32 | Length i32 | PrimitiveTypeEnum u8 | values
void Writer::WriteArrayInfo(std::int32_t objectId, std::size_t length, PrimitiveType type) {
    // The length field is a signed 32-bit integer, so callers must stay within its range. Exactly
    // `length` untagged elements have to follow this prefix.
    assert(length <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
    WriteRecordType(RecordType::ArraySinglePrimitive);
    WriteInt32(objectId);
    WriteInt32(static_cast<std::int32_t>(length));
    bytes.push_back(static_cast<std::uint8_t>(type));
}

void Writer::WriteBooleanArray(std::int32_t objectId, const std::vector<bool>& values) {
    WriteArrayInfo(objectId, values.size(), PrimitiveType::Boolean);
    // std::vector<bool> packs its values into bits, so there are no bytes to copy in one go.
    for (bool value : values) WriteBoolean(value);
}

void Writer::WriteByteArray(std::int32_t objectId, std::span<const std::uint8_t> values) {
    WriteArrayInfo(objectId, values.size(), PrimitiveType::Byte);
    // `values` must not point into this writer's own buffer, which may move as it grows.
    bytes.insert(bytes.end(), values.begin(), values.end());
}

void Writer::WriteInt32Array(std::int32_t objectId, std::span<const std::int32_t> values) {
    WriteArrayInfo(objectId, values.size(), PrimitiveType::Int32);
    for (std::int32_t value : values) WriteInt32(value);
}

// MessageEnd: 0B
void Writer::WriteMessageEnd() {
    WriteRecordType(RecordType::MessageEnd);
}

void Writer::WriteString(std::string_view value) {
    assert(value.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
    auto length = static_cast<std::uint32_t>(value.size());
    // The body runs at least once, so an empty string still writes a 00 length. A length of 300
    // gives AC 02: the low seven bits are 2C with the high bit set, then 2 remains.
    do {
        auto group = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        bytes.push_back(length ? (group | 0x80) : group);
    } while (length);
    bytes.insert(bytes.end(), value.begin(), value.end());
}

}  // namespace nrbf
