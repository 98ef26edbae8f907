#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/nrbf/Records.h"

namespace nrbf {

/// A value of the .NET TimeSpan type: signed ticks of 100 ns.
struct TimeSpan {
    /// The signed count of 100 ns ticks.
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

/// A value of the .NET DateTime type, as the stream carries it (ticks and kind bits).
struct DateTime {
    /// The 62 bits of ticks and 2 bits of kind, as written.
    std::uint64_t value = 0;
    bool operator==(const DateTime&) const = default;
};

/// A member value or array element that names an object of the stream by its id.
struct Reference {
    /// The id of the object named.
    std::int32_t id = 0;
    bool operator==(const Reference&) const = default;
};

/// One member value or array element: null (monostate), a primitive, or a reference to an
/// object of the document (strings, arrays and class instances, also those written inline).
using Value = std::variant<std::monostate, bool, std::uint8_t, std::int8_t, char16_t, std::int16_t,
                           std::uint16_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                           float, double, TimeSpan, DateTime, Reference>;

/// One member of a class as its class record declares it.
struct Member {
    /// The member's name (a field name, for serialisable classes).
    std::string name;
    /// Object for members of classes written without member types.
    BinaryType type = BinaryType::Object;
    /// The primitive type of Primitive and PrimitiveArray members.
    PrimitiveType primitive = PrimitiveType::Null;
    /// The class name of SystemClass and Class members.
    std::string className;
    /// The library of Class members.
    std::int32_t libraryId = 0;
    bool operator==(const Member&) const = default;

    /// A member of a primitive type.
    static Member Primitive(std::string name, PrimitiveType type) {
        return {std::move(name), BinaryType::Primitive, type, {}, 0};
    }
    /// A member holding a single-dimension array of a primitive type.
    static Member PrimitiveArray(std::string name, PrimitiveType type) {
        return {std::move(name), BinaryType::PrimitiveArray, type, {}, 0};
    }
    /// A member typed by its kind alone (String, Object, ObjectArray or StringArray).
    static Member OfKind(std::string name, BinaryType type) {
        return {std::move(name), type, PrimitiveType::Null, {}, 0};
    }
    /// A member of a runtime class.
    static Member SystemClass(std::string name, std::string className) {
        return {std::move(name), BinaryType::SystemClass, PrimitiveType::Null, std::move(className),
                0};
    }
    /// A member of a class of the library `libraryId`.
    static Member Class(std::string name, std::string className, std::int32_t libraryId) {
        return {std::move(name), BinaryType::Class, PrimitiveType::Null, std::move(className),
                libraryId};
    }
};

/// The metadata of a class: its name, library and members, shared by all its instances.
struct ClassInfo {
    /// The class's full name.
    std::string name;
    /// The library id, or 0 for a system class (one of the runtime's own library).
    std::int32_t libraryId = 0;
    /// False when the class record carried no member types (values are then each a record).
    bool hasMemberTypes = false;
    /// The members in the order their values are written.
    std::vector<Member> members;
};

/// An instance of a class: its metadata and one value per member, in member order.
struct ClassObject {
    /// The class, shared with the other instances that name it.
    std::shared_ptr<const ClassInfo> classInfo;
    /// One value per member, in member order.
    std::vector<Value> values;

    /// The value of the member called `name`, or null when the class has no such member.
    const Value* Find(std::string_view name) const;
};

/// A string object (BinaryObjectString), kept as the stream's UTF-8 bytes.
struct StringObject {
    /// The string's UTF-8 bytes.
    std::string value;
};

/// A single-dimension array with a lower bound of zero.
struct ArrayObject {
    /// Primitive, Object or String, after the array record.
    BinaryType elementType = BinaryType::Primitive;
    /// The element type of a primitive array.
    PrimitiveType primitive = PrimitiveType::Null;
    /// The elements in index order (nulls included).
    std::vector<Value> elements;
};

/// Any object a stream can hold.
using Object = std::variant<ClassObject, StringObject, ArrayObject>;

/// A whole stream as read: its header, libraries and objects by id. Every reference in it names
/// an object of the document.
struct Document {
    /// The id of the root object, from the header.
    std::int32_t rootId = 0;
    /// The header id (-1 for a plain object graph).
    std::int32_t headerId = 0;
    /// The library names by library id.
    std::map<std::int32_t, std::string> libraries;
    /// Every object of the stream by id, those written inline included.
    std::map<std::int32_t, Object> objects;

    /// The object with this id, or null.
    const Object* Find(std::int32_t id) const;
    /// The object the reference names, or null for any value that is not a reference.
    const Object* Resolve(const Value& value) const;
    /// The root object (the one the header names).
    const Object* Root() const { return Find(rootId); }
};

}  // namespace nrbf
