/*
 * Looks up members by name and objects by id; a miss gives a null pointer, never an exception.
 */
#include "platform/nrbf/Document.h"

namespace nrbf {

const Value* ClassObject::Find(std::string_view name) const {
    if (!classInfo) return nullptr;
    // Both bounds matter: a ClassObject may hold fewer values than its class has members.
    for (std::size_t i = 0; i < classInfo->members.size() && i < values.size(); ++i) {
        if (classInfo->members[i].name == name) return &values[i];
    }
    return nullptr;
}

const Object* Document::Find(std::int32_t id) const {
    auto found = objects.find(id);
    return found == objects.end() ? nullptr : &found->second;
}

const Object* Document::Resolve(const Value& value) const {
    const auto* reference = std::get_if<Reference>(&value);
    return reference ? Find(reference->id) : nullptr;
}

}  // namespace nrbf
