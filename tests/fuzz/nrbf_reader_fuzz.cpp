// libFuzzer target: any bytes fed to the save-format reader and to the save record's reader
// must be refused with a reason or read consistently, never crash or read out of bounds.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <variant>

#include "foundation/GameData.h"
#include "platform/nrbf/Reader.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Every reference of a document that was read names one of its objects.
void CheckReferences(const nrbf::Document& document) {
    auto check = [&](const nrbf::Value& value) {
        if (std::holds_alternative<nrbf::Reference>(value)) Require(document.Resolve(value));
    };
    for (const auto& [id, object] : document.objects) {
        if (const auto* instance = std::get_if<nrbf::ClassObject>(&object)) {
            Require(instance->values.size() == instance->classInfo->members.size());
            for (const nrbf::Value& value : instance->values) check(value);
        } else if (const auto* array = std::get_if<nrbf::ArrayObject>(&object)) {
            for (const nrbf::Value& value : array->elements) check(value);
        }
    }
    Require(document.Root() != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    nrbf::ReadResult read = nrbf::Read(bytes);
    if (read.document) {
        CheckReferences(*read.document);
    } else {
        Require(!read.error.empty());
    }

    std::string reason;
    std::optional<GameData> record = DeserializeGameData(bytes, &reason);
    if (!record) {
        Require(!reason.empty());
        return 0;
    }
    // A record that was read saves and reads back unchanged.
    Require(read.document.has_value());
    Require(DeserializeGameData(SerializeGameData(*record)) == record);
    return 0;
}
