/*
 * Turns the bytes of a .NET binary object stream into a Document in one forward pass. Read runs a
 * Parser, which takes the header, then the top-level records up to the message end, and last
 * checks the references and the root. Classes and arrays read their values through ReadRecord,
 * which can lead back to classes and arrays one level deeper. All steps share the read position,
 * the growing document, the count of values and the first error. A step that fails returns false,
 * and its callers pass that straight up without reading on.
 */
#include "platform/nrbf/Reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <exception>
#include <type_traits>
#include <utility>

namespace nrbf {
namespace {

// Which records may stand where a record is expected.
enum Allowed : unsigned {
    ALLOW_OBJECT = 1u << 0,     // class and array records, written inline
    ALLOW_STRING = 1u << 1,     // BinaryObjectString
    ALLOW_REFERENCE = 1u << 2,  // MemberReference
    ALLOW_NULL = 1u << 3,       // ObjectNull
    // Kept apart from ALLOW_NULL because a run fills several slots, which only the elements of an
    // array can take.
    ALLOW_NULLS = 1u << 4,      // ObjectNullMultiple, ObjectNullMultiple256
    ALLOW_PRIMITIVE = 1u << 5,  // MemberPrimitiveTyped
};
// A reference, null or bare primitive has no slot to fill at the top level, so it is refused
// there.
constexpr unsigned TOP_LEVEL = ALLOW_OBJECT | ALLOW_STRING;
// Leaves out runs of nulls, as a class member takes exactly one value; ReadElementArray adds them
// for itself.
constexpr unsigned ANY_VALUE =
    ALLOW_OBJECT | ALLOW_STRING | ALLOW_REFERENCE | ALLOW_NULL | ALLOW_PRIMITIVE;
constexpr unsigned STRING_VALUE = ALLOW_STRING | ALLOW_REFERENCE | ALLOW_NULL;
constexpr unsigned OBJECT_VALUE = ALLOW_OBJECT | ALLOW_REFERENCE | ALLOW_NULL;

// Turns a declared member type into the records its value may use. The default covers class and
// array members, for which any class or array record passes: the declared class is not compared
// with the one found. Primitive members don't come here, as ReadClass reads them without a record.
unsigned AllowedFor(BinaryType type) {
    switch (type) {
        case BinaryType::String:
            return STRING_VALUE;
        case BinaryType::Object:
            return ANY_VALUE;
        default:
            return OBJECT_VALUE;
    }
}

std::string RecordName(std::uint8_t type) {
    static constexpr std::array<const char*, 23> names = {"SerializedStreamHeader",
                                                          "ClassWithId",
                                                          "SystemClassWithMembers",
                                                          "ClassWithMembers",
                                                          "SystemClassWithMembersAndTypes",
                                                          "ClassWithMembersAndTypes",
                                                          "BinaryObjectString",
                                                          "BinaryArray",
                                                          "MemberPrimitiveTyped",
                                                          "MemberReference",
                                                          "ObjectNull",
                                                          "MessageEnd",
                                                          "BinaryLibrary",
                                                          "ObjectNullMultiple256",
                                                          "ObjectNullMultiple",
                                                          "ArraySinglePrimitive",
                                                          "ArraySingleObject",
                                                          "ArraySingleString",
                                                          nullptr,
                                                          nullptr,
                                                          nullptr,
                                                          "MethodCall",
                                                          "MethodReturn"};
    // The size is tested before the table is indexed, and the gaps in the table hold null. Type 18
    // therefore gives an empty name, which Unexpected reports as "unknown record type 18".
    if (type < names.size() && names[type]) return names[type];
    return {};
}

std::string Unexpected(std::uint8_t type) {
    std::string name = RecordName(type);
    return name.empty() ? "unknown record type " + std::to_string(type)
                        : "unexpected " + name + " record";
}

// The size of a primitive of fixed size; 0 for Char, whose UTF-8 form takes 1 to 3 bytes.
std::size_t FixedSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        default:
            // The types not listed above that ReadPrimitiveType lets through, such as Double,
            // Int64 and DateTime, all take 8 bytes.
            return type == PrimitiveType::Char ? 0 : 8;
    }
}

// Reads one stream and is then spent, as Run moves the document out. The position never passes the
// end of the bytes, since each reader checks what is left before it moves on.
class Parser {
  public:
    Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : bytes(bytes), limits(limits) {}

    ReadResult Run() {
        // The order is fixed: Finish can judge references only after every object has been read.
        // On failure the partly filled document is dropped and only the error leaves.
        if (!ReadHeader() || !ReadTopLevel() || !Finish()) return {std::nullopt, error};
        return {std::move(document), {}};
    }

  private:
    // Only a view, so the caller's bytes must last while the parser runs. The document copies what
    // it keeps and doesn't need them afterwards.
    std::span<const std::uint8_t> bytes;
    ReadLimits limits;
    std::size_t position = 0;
    std::string error;
    Document document;
    // Class metadata by the id of the class record that declared it, for ClassWithId.
    std::map<std::int32_t, std::shared_ptr<const ClassInfo>> classes;
    // Every MemberReference with the offset of its record, checked once all objects are known.
    std::vector<std::pair<std::int32_t, std::size_t>> references;
    // Members and array elements claimed so far over the whole stream; never above
    // limits.maxValues.
    std::size_t valueCount = 0;

    // Keeps only the first error, as later ones would merely follow from it. The offset is the
    // position at the time of the call, so callers that want to point at a record's start move the
    // position back first. Returning false lets checks be written as "condition || Fail(...)".
    bool Fail(const std::string& reason) {
        if (error.empty()) error = reason + " (at byte " + std::to_string(position) + ")";
        return false;
    }

    std::size_t Left() const { return bytes.size() - position; }

    // Builds the number byte by byte, so the result doesn't depend on the byte order of the
    // machine: 2C 01 read as an Int16 gives 0x2C + (0x01 << 8) = 300. When too few bytes are left
    // nothing is consumed.
    template <class T>
    bool ReadLittleEndian(T& out, const char* what) {
        if (Left() < sizeof(T)) return Fail(std::string("truncated ") + what);
        // Gathered in the unsigned type, so that a set top bit is plain data until the final cast.
        std::make_unsigned_t<T> raw = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            raw |= static_cast<std::make_unsigned_t<T>>(bytes[position + i]) << (8 * i);
        }
        position += sizeof(T);
        out = static_cast<T>(raw);
        return true;
    }

    bool ReadInt32(std::int32_t& out, const char* what) { return ReadLittleEndian(out, what); }

    bool ReadCount(std::int32_t& out, const char* what) {
        if (!ReadInt32(out, what)) return false;
        // Counts are signed in the stream; refusing negatives here lets callers cast to size_t
        // without getting a huge number.
        return out >= 0 || Fail(std::string("negative ") + what + " " + std::to_string(out));
    }

    bool CountValues(std::size_t count) {
        // Comparing with the remainder avoids a sum that could overflow. With a limit of 10 and 8
        // values counted, a count of 2 passes and 3 fails. Callers do this before they reserve
        // room for the values.
        if (count > limits.maxValues - valueCount) {
            return Fail("more than " + std::to_string(limits.maxValues) + " values");
        }
        valueCount += count;
        return true;
    }

    // Length-prefixed string: 7-bit groups of the byte count, low first, then UTF-8 bytes.
    bool ReadString(std::string& out, const char* what) {
        // The bytes AC 02 give 0x2C + (0x02 << 7) = 44 + 256 = 300, and the clear top bit of 02
        // ends the length.
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t byte = 0;
            if (!ReadLittleEndian(byte, what)) return false;
            // The fifth byte supplies bits 28 to 30 only, so the length can't exceed 2^31 - 1. The
            // test also refuses a continuation bit there, which ends the loop after five bytes at
            // most.
            if (i == 4 && byte > 0x07) return Fail(std::string("overlong length of ") + what);
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) break;
        }
        // Must come before the copy, which would otherwise read past the end of the bytes.
        if (length > Left()) {
            return Fail(std::string("length ") + std::to_string(length) + " of " + what +
                        " beyond the data left");
        }
        out.assign(reinterpret_cast<const char*>(bytes.data() + position), length);
        position += length;
        return true;
    }

    bool ReadPrimitiveType(PrimitiveType& out) {
        std::uint8_t byte = 0;
        if (!ReadLittleEndian(byte, "a primitive type")) return false;
        // The cast takes any byte, so the value may name no type at all until the checks below
        // have passed.
        out = static_cast<PrimitiveType>(byte);
        // Decimal gets a message of its own, because it is a real type that this reader doesn't
        // support.
        if (out == PrimitiveType::Decimal) return Fail("Decimal values are not read");
        bool known = out == PrimitiveType::Boolean || out == PrimitiveType::Byte ||
                     out == PrimitiveType::Char ||
                     (byte >= static_cast<std::uint8_t>(PrimitiveType::Double) &&
                      byte <= static_cast<std::uint8_t>(PrimitiveType::UInt64));
        return known || Fail("primitive type " + std::to_string(byte) + " is not a value type");
    }

    // One UTF-16 unit written as UTF-8 in 1 to 3 bytes, the shortest form.
    bool ReadChar(char16_t& out) {
        // The lead byte tells how many bytes follow and gives the top bits; each following byte
        // adds six more. E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
        std::uint8_t lead = 0;
        if (!ReadLittleEndian(lead, "a Char")) return false;
        int extra = 0;
        std::uint32_t unit = lead;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            unit = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            unit = lead & 0x0F;
        } else if (lead >= 0x80) {
            // Reached by a continuation byte without a lead, and by leads of four-byte forms,
            // whose characters need two UTF-16 units and so don't fit one Char.
            return Fail("a Char that is not one UTF-16 unit of UTF-8");
        }
        for (int i = 0; i < extra; ++i) {
            std::uint8_t next = 0;
            if (!ReadLittleEndian(next, "a Char")) return false;
            if ((next & 0xC0) != 0x80) return Fail("a Char that is not UTF-8");
            unit = (unit << 6) | (next & 0x3F);
        }
        // Refuses values that a shorter form could hold: C1 81 decodes to 0x41, which needs one
        // byte only. Surrogate halves pass, since each is one valid UTF-16 unit.
        if ((extra == 1 && unit < 0x80) || (extra == 2 && unit < 0x800)) {
            return Fail("a Char in overlong UTF-8");
        }
        out = static_cast<char16_t>(unit);
        return true;
    }

    // Reads the integer Raw and reinterprets its bits as T, so T and Raw must have the same size.
    // For a Single the bits 3F800000 become 1.0f. TimeSpan and DateTime each wrap one 64-bit
    // integer and work the same way. Assigning a T makes the variant hold exactly that type.
    template <class T, class Raw = T>
    bool ReadAs(Value& out, const char* what) {
        Raw raw{};
        if (!ReadLittleEndian(raw, what)) return false;
        out = std::bit_cast<T>(raw);
        return true;
    }

    bool ReadPrimitive(PrimitiveType type, Value& out) {
        switch (type) {
            case PrimitiveType::Boolean: {
                std::uint8_t byte = 0;
                if (!ReadLittleEndian(byte, "a Boolean")) return false;
                // Strict, so that no byte is silently taken as true.
                if (byte > 1) return Fail("a Boolean other than 0 or 1");
                out = byte == 1;
                return true;
            }
            case PrimitiveType::Byte:
                return ReadAs<std::uint8_t>(out, "a Byte");
            case PrimitiveType::SByte:
                return ReadAs<std::int8_t>(out, "an SByte");
            case PrimitiveType::Char: {
                char16_t unit = 0;
                if (!ReadChar(unit)) return false;
                // Stored as char16_t, which keeps a Char distinct from a UInt16 in the variant.
                out = unit;
                return true;
            }
            case PrimitiveType::Int16:
                return ReadAs<std::int16_t>(out, "an Int16");
            case PrimitiveType::UInt16:
                return ReadAs<std::uint16_t>(out, "a UInt16");
            case PrimitiveType::Int32:
                return ReadAs<std::int32_t>(out, "an Int32");
            case PrimitiveType::UInt32:
                return ReadAs<std::uint32_t>(out, "a UInt32");
            case PrimitiveType::Int64:
                return ReadAs<std::int64_t>(out, "an Int64");
            case PrimitiveType::UInt64:
                return ReadAs<std::uint64_t>(out, "a UInt64");
            case PrimitiveType::Single:
                return ReadAs<float, std::uint32_t>(out, "a Single");
            case PrimitiveType::Double:
                return ReadAs<double, std::uint64_t>(out, "a Double");
            case PrimitiveType::TimeSpan:
                return ReadAs<TimeSpan, std::int64_t>(out, "a TimeSpan");
            case PrimitiveType::DateTime:
                return ReadAs<DateTime, std::uint64_t>(out, "a DateTime");
            default:
                return Fail("primitive type " + std::to_string(static_cast<int>(type)) +
                            " has no value");
        }
    }

    // Checks that the id is free but doesn't claim it; the caller has to add the object under it.
    // Negative ids are accepted, only 0 and repeats are refused.
    bool ReadNewObjectId(std::int32_t& id) {
        if (!ReadInt32(id, "an object id")) return false;
        if (id == 0) return Fail("object id 0");
        if (document.objects.contains(id)) {
            return Fail("object id " + std::to_string(id) + " used twice");
        }
        return true;
    }

    bool ReadKnownLibraryId(std::int32_t& id) {
        if (!ReadInt32(id, "a library id")) return false;
        // Libraries are recorded as they are read, so one must stand in the stream before the
        // first class or member type that names it.
        return document.libraries.contains(id) || Fail("unknown library id " + std::to_string(id));
    }

    // SerializationHeaderRecord: 00 | RootId i32 | HeaderId i32 | MajorVersion i32 | MinorVersion
    // i32
    bool ReadHeader() {
        std::uint8_t type = 0;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        if (!ReadLittleEndian(type, "the header")) return false;
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            return Fail("not a binary object stream");
        }
        // The root id is only stored here; Finish checks that it names an object, as none has been
        // read yet.
        if (!ReadInt32(document.rootId, "the root id") ||
            !ReadInt32(document.headerId, "the header id") ||
            !ReadInt32(major, "the major version") || !ReadInt32(minor, "the minor version")) {
            return false;
        }
        return (major == 1 && minor == 0) ||
               Fail("format version " + std::to_string(major) + "." + std::to_string(minor));
    }

    // BinaryLibrary: 0C | LibraryId i32 | LibraryName string
    bool ReadLibrary() {
        std::int32_t id = 0;
        std::string name;
        if (!ReadInt32(id, "a library id") || !ReadString(name, "a library name")) return false;
        // emplace leaves an existing entry alone and reports it, so a repeated id fails and can't
        // replace a name already in use.
        if (!document.libraries.emplace(id, std::move(name)).second) {
            return Fail("library id " + std::to_string(id) + " used twice");
        }
        return true;
    }

    // After the header: objects (and the libraries they need) up to MessageEnd (0B).
    bool ReadTopLevel() {
        for (;;) {
            if (Left() == 0) return Fail("no message end");
            // Only peeks at the type: the branches below step over it themselves, while ReadRecord
            // reads the byte again.
            auto type = static_cast<RecordType>(bytes[position]);
            if (type == RecordType::MessageEnd) {
                ++position;
                return true;
            }
            if (type == RecordType::BinaryLibrary) {
                ++position;
                if (!ReadLibrary()) return false;
                continue;
            }
            // The value would be a reference to the object just read, which is already in the
            // document by id, so nothing is lost by dropping it.
            Value unused;
            std::int32_t nulls = 0;
            if (!ReadRecord(TOP_LEVEL, 0, unused, nulls)) return false;
        }
    }

    bool Finish() {
        if (Left() != 0) return Fail("data after the message end");
        // A reference may stand before the object it names, so it can't be judged while reading.
        for (auto [id, offset] : references) {
            if (!document.objects.contains(id)) {
                // Moves back so that the message gives the offset of the reference record and not
                // the end of the stream.
                position = offset;
                return Fail("reference to unknown object id " + std::to_string(id));
            }
        }
        return document.Root() ||
               Fail("root object id " + std::to_string(document.rootId) + " not in the stream");
    }

    // Reads one record where a value is expected; `nulls` tells how many null elements it stands
    // for (0 for anything but nulls).
    bool ReadRecord(unsigned allowed, int depth, Value& out, std::int32_t& nulls) {
        // Top-level records have depth 0, and each class or array around a value adds one. The
        // limit bounds the recursion, and so the stack a deeply nested stream can use.
        if (depth > limits.maxDepth) return Fail("records nested too deeply");
        // Loops because several libraries may precede one record; they fill no slot and add no
        // depth.
        for (;;) {
            std::uint8_t byte = 0;
            if (!ReadLittleEndian(byte, "a record type")) return false;
            // A library is written just before the first class record that needs it.
            if (byte == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                if (!ReadLibrary()) return false;
                continue;
            }
            return ReadRecordBody(byte, allowed, depth, out, nulls);
        }
    }

    bool ReadRecordBody(std::uint8_t byte, unsigned allowed, int depth, Value& out,
                        std::int32_t& nulls) {
        auto type = static_cast<RecordType>(byte);
        // Must run before anything after the type byte is read: it steps back exactly one byte so
        // that the error points at the record's start.
        auto permit = [&](unsigned kind) {
            if (allowed & kind) return true;
            --position;
            return Fail(Unexpected(byte));
        };
        nulls = 0;
        std::int32_t id = 0;
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                if (!permit(ALLOW_OBJECT) || !ReadClass(type, depth, id)) return false;
                out = Reference{id};
                return true;
            case RecordType::ArraySinglePrimitive:
                if (!permit(ALLOW_OBJECT) || !ReadPrimitiveArray(id)) return false;
                out = Reference{id};
                return true;
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                if (!permit(ALLOW_OBJECT) || !ReadElementArray(type, depth, id)) return false;
                out = Reference{id};
                return true;
            case RecordType::BinaryObjectString: {
                // BinaryObjectString: 06 | ObjectId i32 | Value string
                StringObject string;
                if (!permit(ALLOW_STRING) || !ReadNewObjectId(id) ||
                    !ReadString(string.value, "a string value")) {
                    return false;
                }
                document.objects.emplace(id, std::move(string));
                out = Reference{id};
                return true;
            }
            case RecordType::MemberReference: {
                // MemberReference: 09 | IdRef i32
                std::size_t offset = position - 1;
                if (!permit(ALLOW_REFERENCE) || !ReadInt32(id, "a reference")) return false;
                // Noted even if the object is known already; Finish checks them all alike.
                references.emplace_back(id, offset);
                out = Reference{id};
                return true;
            }
            case RecordType::ObjectNull:
                // ObjectNull: 0A
                if (!permit(ALLOW_NULL)) return false;
                out = std::monostate{};
                nulls = 1;
                return true;
            case RecordType::ObjectNullMultiple256: {
                // ObjectNullMultiple256: 0D | NullCount u8
                std::uint8_t count = 0;
                if (!permit(ALLOW_NULLS) || !ReadLittleEndian(count, "a null count")) return false;
                out = std::monostate{};
                nulls = count;
                // Zero must fail, because to ReadElementArray a count of 0 means an ordinary value
                // and would add one element.
                return count > 0 || Fail("a run of zero nulls");
            }
            case RecordType::ObjectNullMultiple:
                // ObjectNullMultiple: 0E | NullCount i32
                if (!permit(ALLOW_NULLS) || !ReadCount(nulls, "null count")) return false;
                out = std::monostate{};
                return nulls > 0 || Fail("a run of zero nulls");
            case RecordType::MemberPrimitiveTyped: {
                // MemberPrimitiveTyped: 08 | PrimitiveTypeEnum u8 | Value
                PrimitiveType primitive{};
                // The primitive goes straight into the slot as a plain value; it has no object id
                // and adds no object to the document.
                return permit(ALLOW_PRIMITIVE) && ReadPrimitiveType(primitive) &&
                       ReadPrimitive(primitive, out);
            }
            default:
                --position;
                return Fail(Unexpected(byte));
        }
    }

    // ClassInfo: ObjectId i32 | Name string | MemberCount i32 | MemberNames string[MemberCount]
    bool ReadClassInfo(std::int32_t& id, ClassInfo& info) {
        std::int32_t count = 0;
        if (!ReadNewObjectId(id) || !ReadString(info.name, "a class name") ||
            !ReadCount(count, "member count")) {
            return false;
        }
        // Every member needs at least its one-byte name length.
        if (static_cast<std::size_t>(count) > Left() ||
            static_cast<std::size_t>(count) > limits.maxValues) {
            return Fail("member count " + std::to_string(count) + " beyond the data left");
        }
        // Sized only after both checks, so a false count can't cause a large allocation.
        info.members.resize(static_cast<std::size_t>(count));
        for (Member& member : info.members) {
            if (!ReadString(member.name, "a member name")) return false;
        }
        return true;
    }

    // MemberTypeInfo: BinaryTypeEnum u8[MemberCount] | AdditionalInfo per member
    bool ReadMemberTypeInfo(ClassInfo& info) {
        info.hasMemberTypes = true;
        for (Member& member : info.members) {
            std::uint8_t byte = 0;
            if (!ReadLittleEndian(byte, "a member type")) return false;
            if (byte > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                return Fail("unknown member type " + std::to_string(byte));
            }
            member.type = static_cast<BinaryType>(byte);
        }
        // A second pass, because the stream gives the type bytes of all members first and only
        // then their details. It relies on the types the first pass has set.
        for (Member& member : info.members) {
            bool read = true;
            switch (member.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    read = ReadPrimitiveType(member.primitive);
                    break;
                case BinaryType::SystemClass:
                    read = ReadString(member.className, "a member class name");
                    break;
                case BinaryType::Class:
                    read = ReadString(member.className, "a member class name") &&
                           ReadKnownLibraryId(member.libraryId);
                    break;
                // String, Object and the arrays of them are fully told by their type byte, so
                // nothing is read.
                default:
                    break;
            }
            if (!read) return false;
        }
        return true;
    }

    // Works in three stages: find or read the metadata, claim the object's id, then read one value
    // per member. The id goes back to the caller, which puts a reference to it in the slot.
    bool ReadClass(RecordType type, int depth, std::int32_t& id) {
        std::shared_ptr<const ClassInfo> info;
        if (type == RecordType::ClassWithId) {
            // ClassWithId: 01 | ObjectId i32 | MetadataId i32
            std::int32_t metadataId = 0;
            if (!ReadNewObjectId(id) || !ReadInt32(metadataId, "a metadata id")) return false;
            auto found = classes.find(metadataId);
            if (found == classes.end()) {
                return Fail("unknown class metadata id " + std::to_string(metadataId));
            }
            // Shares the metadata instead of copying it, so all instances of one class record
            // point to the same ClassInfo.
            info = found->second;
        } else {
            auto declared = std::make_shared<ClassInfo>();
            bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                         type == RecordType::ClassWithMembersAndTypes;
            bool system = type == RecordType::SystemClassWithMembers ||
                          type == RecordType::SystemClassWithMembersAndTypes;
            // The order follows the stream: names, then member types if there are any, then the
            // library id. System classes carry no library id and keep 0.
            if (!ReadClassInfo(id, *declared) || (typed && !ReadMemberTypeInfo(*declared)) ||
                (!system && !ReadKnownLibraryId(declared->libraryId))) {
                return false;
            }
            info = declared;
            // Filed under the id of the instance that declared it, and before its values are read,
            // so a nested object of the same class, such as the next node of a list, can already
            // name it.
            classes.emplace(id, info);
        }
        // Claim the id before the values, which may hold records of their own.
        document.objects.emplace(id, ClassObject{info, {}});
        std::vector<Value> values;
        // A ClassWithId record is short but may stand for a class with many members, so its values
        // are counted before room is reserved.
        if (!CountValues(info->members.size())) return false;
        values.reserve(info->members.size());
        for (const Member& member : info->members) {
            Value value;
            std::int32_t nulls = 0;
            // Primitive members are bare bytes without a record type. In classes without member
            // types every member keeps the default type Object, so each value is read as a record.
            // The null count can be ignored, as runs are not allowed here.
            bool read = member.type == BinaryType::Primitive
                            ? ReadPrimitive(member.primitive, value)
                            : ReadRecord(info->hasMemberTypes ? AllowedFor(member.type) : ANY_VALUE,
                                         depth + 1, value, nulls);
            if (!read) return false;
            values.push_back(std::move(value));
        }
        // Until this line the claimed object has an empty value list; its id is known to nested
        // records but its values are not.
        std::get<ClassObject>(document.objects.at(id)).values = std::move(values);
        return true;
    }

    // ArraySinglePrimitive: 0F | ObjectId i32 | Length i32 | PrimitiveTypeEnum u8 | values
    bool ReadPrimitiveArray(std::int32_t& id) {
        std::int32_t length = 0;
        ArrayObject array{BinaryType::Primitive, PrimitiveType::Null, {}};
        if (!ReadNewObjectId(id) || !ReadCount(length, "array length") ||
            !ReadPrimitiveType(array.primitive)) {
            return false;
        }
        // Char has no fixed size and counts as one byte, its shortest form, which also avoids
        // dividing by zero.
        std::size_t smallest = std::max<std::size_t>(FixedSize(array.primitive), 1);
        // Dividing avoids a product that could overflow. With 10 bytes left, 10 / 4 = 2, so an
        // Int32 array of length 3 is refused before it is allocated.
        if (static_cast<std::size_t>(length) > Left() / smallest) {
            return Fail("array length " + std::to_string(length) + " beyond the data left");
        }
        if (!CountValues(static_cast<std::size_t>(length))) return false;
        array.elements.resize(static_cast<std::size_t>(length));
        for (Value& element : array.elements) {
            if (!ReadPrimitive(array.primitive, element)) return false;
        }
        // The id can be claimed this late because primitive elements hold no records that could
        // use it in between.
        document.objects.emplace(id, std::move(array));
        return true;
    }

    // ArraySingleObject: 10 | ObjectId i32 | Length i32 | element records
    // ArraySingleString: 11 | ObjectId i32 | Length i32 | element records
    bool ReadElementArray(RecordType type, int depth, std::int32_t& id) {
        std::int32_t length = 0;
        bool strings = type == RecordType::ArraySingleString;
        if (!ReadNewObjectId(id) || !ReadCount(length, "array length") ||
            !CountValues(static_cast<std::size_t>(length))) {
            return false;
        }
        // Claimed before the elements are read, so a nested object that repeats this id fails as a
        // duplicate.
        document.objects.emplace(
            id, ArrayObject{
                    strings ? BinaryType::String : BinaryType::Object, PrimitiveType::Null, {}});
        auto wanted = static_cast<std::size_t>(length);
        unsigned allowed = (strings ? STRING_VALUE : ANY_VALUE) | ALLOW_NULLS;
        std::vector<Value> elements;
        // The length may rightly exceed the bytes left, as one short record can stand for many
        // nulls. It is therefore no error, and only the room reserved up front is capped: length
        // 1000 with 6 bytes left reserves 6.
        elements.reserve(std::min(wanted, Left()));
        // Counts elements, not records: a reference, a run of three nulls and a string fill an
        // array of length 5 with three records.
        while (elements.size() < wanted) {
            Value element;
            std::int32_t nulls = 0;
            if (!ReadRecord(allowed, depth + 1, element, nulls)) return false;
            if (nulls > 1) {
                // Compared with the free slots before inserting, so the array can't grow past its
                // declared length: with 3 of 5 elements read, a run of 2 fits and one of 3 fails.
                if (static_cast<std::size_t>(nulls) > wanted - elements.size()) {
                    return Fail("a run of " + std::to_string(nulls) + " nulls past the array end");
                }
                elements.insert(elements.end(), static_cast<std::size_t>(nulls), Value{});
            } else {
                // Also takes a single null and a run of one, for which ReadRecord has already set
                // the element to null.
                elements.push_back(element);
            }
        }
        std::get<ArrayObject>(document.objects.at(id)).elements = std::move(elements);
        return true;
    }
};

}  // namespace

// Gives either a whole document or an error text, never a part of a document. Format errors come
// back through the parser's own error, not as exceptions.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    try {
        return Parser(bytes, limits).Run();
    } catch (const std::exception& failure) {
        // Only allocation can throw here; a stream that large is as unreadable as a torn one.
        return {std::nullopt, std::string("stream could not be read: ") + failure.what()};
    }
}

}  // namespace nrbf
