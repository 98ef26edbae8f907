#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/nrbf/Document.h"
#include "platform/nrbf/Records.h"

namespace nrbf {

/// Appends MS-NRBF records to a byte buffer, one call per record; the caller writes them in the
/// order the format needs (header, libraries before the classes that name them, member values
/// right after their class record, referenced objects later, message end last).
class Writer {
  public:
    /// Writes the stream header naming the root object; HeaderId is -1 for a plain object graph.
    void WriteHeader(std::int32_t rootId, std::int32_t headerId = -1);
    /// Writes a BinaryLibrary record that later class records name by `libraryId`.
    void WriteLibrary(std::int32_t libraryId, std::string_view name);
    /// Writes a ClassWithMembersAndTypes record; its member values must follow.
    void WriteClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                       std::span<const Member> members, std::int32_t libraryId);
    /// Writes the value of a Boolean member (one byte, 0 or 1).
    void WriteBoolean(bool value);
    /// Writes the value of a Byte member.
    void WriteByte(std::uint8_t value);
    /// Writes the value of an Int32 member (four bytes, little-endian).
    void WriteInt32(std::int32_t value);
    /// Writes a MemberReference to an object written elsewhere in the stream.
    void WriteMemberReference(std::int32_t objectId);
    /// Writes an ObjectNull record (a null member or array element).
    void WriteObjectNull();
    /// Writes a BinaryObjectString record.
    void WriteBinaryObjectString(std::int32_t objectId, std::string_view value);
    /// Writes an ArraySinglePrimitive record of Booleans.
    void WriteBooleanArray(std::int32_t objectId, const std::vector<bool>& values);
    /// Writes an ArraySinglePrimitive record of Bytes.
    void WriteByteArray(std::int32_t objectId, std::span<const std::uint8_t> values);
    /// Writes an ArraySinglePrimitive record of Int32s.
    void WriteInt32Array(std::int32_t objectId, std::span<const std::int32_t> values);
    /// Writes the MessageEnd record that closes the stream.
    void WriteMessageEnd();
    /// Writes a length-prefixed string: its UTF-8 byte count in 7-bit groups, then the bytes.
    void WriteString(std::string_view value);

    /// The bytes written so far.
    const std::vector<std::uint8_t>& getBytes() const { return bytes; }

  private:
    void WriteRecordType(RecordType type);
    void WriteArrayInfo(std::int32_t objectId, std::size_t length, PrimitiveType type);

    std::vector<std::uint8_t> bytes;
};

}  // namespace nrbf
