#pragma once

#include <cstdint>

// The vocabulary of MS-NRBF, the binary object format of .NET's BinaryFormatter. Integers are
// little-endian; "string" is a length-prefixed UTF-8 string whose byte count is written in 7-bit
// groups, low group first, the high bit of a byte saying that another byte follows.

namespace nrbf {

/// The first byte of every record, naming its layout.
enum class RecordType : std::uint8_t {
    /// 00 | RootId i32 | HeaderId i32 | MajorVersion i32 (1) | MinorVersion i32 (0)
    SerializedStreamHeader = 0,
    /// 01 | ObjectId i32 | MetadataId i32 (an earlier class record's ObjectId) | member values
    ClassWithId = 1,
    /// 02 | ClassInfo | member values, each a record
    SystemClassWithMembers = 2,
    /// 03 | ClassInfo | LibraryId i32 | member values, each a record
    ClassWithMembers = 3,
    /// 04 | ClassInfo | MemberTypeInfo | member values
    SystemClassWithMembersAndTypes = 4,
    /// 05 | ClassInfo | MemberTypeInfo | LibraryId i32 | member values
    ClassWithMembersAndTypes = 5,
    /// 06 | ObjectId i32 | Value string
    BinaryObjectString = 6,
    /// 07 | ObjectId i32 | BinaryArrayTypeEnum u8 | Rank i32 | Lengths i32[Rank] | ... (not read)
    BinaryArray = 7,
    /// 08 | PrimitiveTypeEnum u8 | Value
    MemberPrimitiveTyped = 8,
    /// 09 | IdRef i32
    MemberReference = 9,
    /// 0A
    ObjectNull = 10,
    /// 0B
    MessageEnd = 11,
    /// 0C | LibraryId i32 | LibraryName string
    BinaryLibrary = 12,
    /// 0D | NullCount u8 (array elements only)
    ObjectNullMultiple256 = 13,
    /// 0E | NullCount i32 (array elements only)
    ObjectNullMultiple = 14,
    /// 0F | ObjectId i32 | Length i32 | PrimitiveTypeEnum u8 | Length values
    ArraySinglePrimitive = 15,
    /// 10 | ObjectId i32 | Length i32 | Length element records
    ArraySingleObject = 16,
    /// 11 | ObjectId i32 | Length i32 | Length element records (strings, references, nulls)
    ArraySingleString = 17,
    /// 15 | remoting call (not read)
    MethodCall = 21,
    /// 16 | remoting reply (not read)
    MethodReturn = 22,
};

// ClassInfo:      ObjectId i32 | Name string | MemberCount i32 | MemberNames string[MemberCount]
// MemberTypeInfo: BinaryTypeEnum u8[MemberCount] | one AdditionalInfo per member, by its type:
//                 Primitive, PrimitiveArray -> PrimitiveTypeEnum u8; SystemClass -> class name
//                 string; Class -> class name string | LibraryId i32; the others -> nothing.

/// How a class member is typed in a class record's MemberTypeInfo.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The primitive types and how their values are written.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,    // u8, 0 or 1
    Byte = 2,       // u8
    Char = 3,       // one UTF-16 unit written as UTF-8 (1 to 3 bytes)
    Decimal = 5,    // string (not read)
    Double = 6,     // IEEE 754 binary64
    Int16 = 7,      // i16
    Int32 = 8,      // i32
    Int64 = 9,      // i64
    SByte = 10,     // i8
    Single = 11,    // IEEE 754 binary32
    TimeSpan = 12,  // i64 ticks of 100 ns
    DateTime = 13,  // u64: 62 bits of ticks, 2 bits of kind
    UInt16 = 14,    // u16
    UInt32 = 15,    // u32
    UInt64 = 16,    // u64
    Null = 17,      // no value
    String = 18,    // string
};

}  // namespace nrbf
