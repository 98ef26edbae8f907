/*
 * Converts a GameData to MS-NRBF bytes and back, with the FIELDS table driving both directions.
 * Writing walks the table twice, once to declare the members and once to emit their values, and
 * puts the flag arrays after the root object. Reading checks the root's class name and member
 * count, then looks each member up by name and applies it to a new record. The first mismatch ends
 * the read with a reason and no record.
 */
#include "foundation/GameData.h"

#include <array>
#include <variant>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

// Only the standard library and the save format's own reader and writer are used here, so the
// fuzz target can build this file alone.

namespace {

// Ties a member name in the file to the getter and setter of one GameData field, so a new member
// needs a table entry rather than code in both directions.
struct BoolField {
    // Written to the file and searched for on reading, so changing its spelling, as in
    // "noOfCalabashMuliplier", makes existing saves unreadable.
    std::string_view name;
    bool (GameData::*get)() const;
    void (GameData::*set)(bool);
};

struct IntField {
    std::string_view name;
    std::int32_t (GameData::*get)() const;
    void (GameData::*set)(std::int32_t);
};

// The getter returns a reference, not a copy; SerializeGameData keeps the address of that vector
// until the arrays are written.
struct FlagsField {
    std::string_view name;
    const std::vector<bool>& (GameData::*get)() const;
    void (GameData::*set)(std::vector<bool>);
};

using Field = std::variant<BoolField, IntField, FlagsField>;

// The record's members in declaration order, which is also their order in the file.
const std::array<Field, 28> FIELDS = {{
    BoolField{"isGameStartedFirstTime", &GameData::getIsGameStartedFirstTime,
              &GameData::setIsGameStartedFirstTime},
    BoolField{"isMusicOn", &GameData::getIsMusicOn, &GameData::setIsMusicOn},
    BoolField{"isSfxOn", &GameData::getIsSfxOn, &GameData::setIsSfxOn},
    IntField{"selectedRunner", &GameData::getSelectedRunner, &GameData::setSelectedRunner},
    IntField{"noOfAsa", &GameData::getNoOfAsa, &GameData::setNoOfAsa},
    IntField{"noOfCoconut", &GameData::getNoOfCoconut, &GameData::setNoOfCoconut},
    IntField{"noOfKitto", &GameData::getNoOfKitto, &GameData::setNoOfKitto},
    IntField{"noOfCalabashMuliplier", &GameData::getNoOfCalabashMultiplier,
             &GameData::setNoOfCalabashMultiplier},
    IntField{"noOfFeatherMagnet", &GameData::getNoOfFeatherMagnet, &GameData::setNoOfFeatherMagnet},
    IntField{"noOfFuraEnergyBoost", &GameData::getNoOfFuraEnergyBoost,
             &GameData::setNoOfFuraEnergyBoost},
    IntField{"noOfGroundnutPeel", &GameData::getNoOfGroundnutPeel, &GameData::setNoOfGroundnutPeel},
    IntField{"noOfCowrie", &GameData::getNoOfCowrie, &GameData::setNoOfCowrie},
    IntField{"noOfBroomstick", &GameData::getNoOfBroomstick, &GameData::setNoOfBroomstick},
    IntField{"noOfDivineBroomstick", &GameData::getNoOfDivineBroomstick,
             &GameData::setNoOfDivineBroomstick},
    IntField{"noOfPhoenixFeather", &GameData::getNoOfPhoenixFeather,
             &GameData::setNoOfPhoenixFeather},
    IntField{"highScore", &GameData::getHighScore, &GameData::setHighScore},
    FlagsField{"runners", &GameData::getRunners, &GameData::setRunners},
    FlagsField{"levels", &GameData::getLevels, &GameData::setLevels},
    FlagsField{"achievements", &GameData::getAchievements, &GameData::setAchievements},
    FlagsField{"collectedItems", &GameData::getCollectedItems, &GameData::setCollectedItems},
    IntField{"upgradeLevelSuperSandals", &GameData::getUpgradeLevelSuperSandals,
             &GameData::setUpgradeLevelSuperSandals},
    IntField{"upgradeLevelFeather", &GameData::getUpgradeLevelFeather,
             &GameData::setUpgradeLevelFeather},
    IntField{"upgradeLevelBroomstick", &GameData::getUpgradeLevelBroomstick,
             &GameData::setUpgradeLevelBroomstick},
    IntField{"upgradeLevelCalabash", &GameData::getUpgradeLevelCalabash,
             &GameData::setUpgradeLevelCalabash},
    IntField{"upgradeLevelGroundnutpeel", &GameData::getUpgradeLevelGroundnutpeel,
             &GameData::setUpgradeLevelGroundnutpeel},
    IntField{"upgradeLevelDivineBroomstick", &GameData::getUpgradeLevelDivineBroomstick,
             &GameData::setUpgradeLevelDivineBroomstick},
    IntField{"upgradeLevelPhoenixFeather", &GameData::getUpgradeLevelPhoenixFeather,
             &GameData::setUpgradeLevelPhoenixFeather},
    IntField{"upgradeLevelCoconut", &GameData::getUpgradeLevelCoconut,
             &GameData::setUpgradeLevelCoconut},
}};

// Ids as .NET numbers them: the root object first, its library next, then the flag arrays in
// the order their members refer to them.
constexpr std::int32_t ROOT_ID = 1;
// The flag arrays take the ids that follow: runners 3, levels 4, achievements 5 and collectedItems
// 6.
constexpr std::int32_t LIBRARY_ID = 2;

// The Declare overloads give each kind of field its type in the class record; std::visit picks the
// one that fits the table entry.
nrbf::Member Declare(const BoolField& field) {
    return nrbf::Member::Primitive(std::string(field.name), nrbf::PrimitiveType::Boolean);
}

nrbf::Member Declare(const IntField& field) {
    return nrbf::Member::Primitive(std::string(field.name), nrbf::PrimitiveType::Int32);
}

// Declares the element type only; the length travels with the array itself, so it may differ from
// the first-run count.
nrbf::Member Declare(const FlagsField& field) {
    return nrbf::Member::PrimitiveArray(std::string(field.name), nrbf::PrimitiveType::Boolean);
}

// Each Apply copies one member's value into the record and returns an empty text, or says why
// the value does not fit the field.
std::string Apply(const BoolField& field, const nrbf::Value& value, const nrbf::Document&,
                  GameData& data) {
    // No conversion takes place: an Int32 of 1 is refused, not read as true.
    const bool* flag = std::get_if<bool>(&value);
    if (!flag) return "member " + std::string(field.name) + " is not a Boolean";
    (data.*field.set)(*flag);
    return {};
}

std::string Apply(const IntField& field, const nrbf::Value& value, const nrbf::Document&,
                  GameData& data) {
    const std::int32_t* number = std::get_if<std::int32_t>(&value);
    if (!number) return "member " + std::string(field.name) + " is not an Int32";
    (data.*field.set)(*number);
    return {};
}

std::string Apply(const FlagsField& field, const nrbf::Value& value, const nrbf::Document& document,
                  GameData& data) {
    // A null array clears the flags instead of leaving the first-run flags that the new record
    // starts with.
    if (std::holds_alternative<std::monostate>(value)) {
        (data.*field.set)({});
        return {};
    }
    // The member usually holds a reference to an array stored elsewhere in the document. get_if
    // gives null for a null pointer as well as for another kind of object, so the check below
    // covers both.
    const auto* array = std::get_if<nrbf::ArrayObject>(document.Resolve(value));
    if (!array || array->elementType != nrbf::BinaryType::Primitive ||
        array->primitive != nrbf::PrimitiveType::Boolean) {
        return "member " + std::string(field.name) + " is not a Boolean array";
    }
    std::vector<bool> flags;
    flags.reserve(array->elements.size());
    // std::get throws if an element isn't a bool, so this line relies on the element type checked
    // above.
    for (const nrbf::Value& element : array->elements) flags.push_back(std::get<bool>(element));
    (data.*field.set)(std::move(flags));
    return {};
}

}  // namespace

// The order of the calls is the layout of the file: header, library, class record, one value per
// declared member, the arrays, then the end marker.
std::vector<std::uint8_t> SerializeGameData(const GameData& data) {
    std::vector<nrbf::Member> members;
    for (const Field& field : FIELDS) {
        // Members are declared in table order, and the values below must follow the same order,
        // because they are written without names.
        members.push_back(std::visit([](const auto& each) { return Declare(each); }, field));
    }
    nrbf::Writer writer;
    writer.WriteHeader(ROOT_ID);
    writer.WriteLibrary(LIBRARY_ID, GameData::LIBRARY_NAME);
    writer.WriteClassWithMembersAndTypes(ROOT_ID, GameData::CLASS_NAME, members, LIBRARY_ID);
    // Points at the vectors inside the caller's record, which therefore must not change before the
    // arrays are written.
    std::vector<const std::vector<bool>*> arrays;
    for (const Field& field : FIELDS) {
        if (const auto* flag = std::get_if<BoolField>(&field)) {
            writer.WriteBoolean((data.*flag->get)());
        } else if (const auto* number = std::get_if<IntField>(&field)) {
            writer.WriteInt32((data.*number->get)());
        } else {
            const auto& flags = std::get<FlagsField>(field);
            arrays.push_back(&(data.*flags.get)());
            // The size is read after the push, so the first array gets 2 + 1 = 3 and the fourth 2
            // + 4 = 6.
            writer.WriteMemberReference(LIBRARY_ID + static_cast<std::int32_t>(arrays.size()));
        }
    }
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        // Uses the same ids as the references above: index 0 gives 2 + 1 + 0 = 3, and index 3
        // gives 6.
        writer.WriteBooleanArray(LIBRARY_ID + 1 + static_cast<std::int32_t>(i), *arrays[i]);
    }
    writer.WriteMessageEnd();
    return writer.getBytes();
}

std::optional<GameData> DeserializeGameData(std::span<const std::uint8_t> bytes,
                                            std::string* reason) {
    // Gives every failure the same exit: it stores the reason if the caller wants one and returns
    // no record.
    auto fail = [reason](std::string why) -> std::optional<GameData> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    nrbf::ReadResult read = nrbf::Read(bytes);
    if (!read.document) return fail(read.error);
    const nrbf::Document& document = *read.document;
    const auto* root = std::get_if<nrbf::ClassObject>(document.Root());
    if (!root) return fail("the root object is not a class instance");
    // Only the class name is compared; the library name isn't looked at.
    if (root->classInfo->name != GameData::CLASS_NAME) {
        return fail("the root object is a " + root->classInfo->name + ", not a GameData");
    }
    // With 28 values and each of the 28 table names required below, a record can have neither
    // missing nor extra members. Adding a field to the table therefore makes files with the old
    // count fail here.
    if (root->values.size() != FIELDS.size()) {
        return fail("a GameData of " + std::to_string(root->values.size()) + " members, not " +
                    std::to_string(FIELDS.size()));
    }
    // Begins with first-run values, but it is returned only after every one has been replaced from
    // the file.
    GameData data;
    for (const Field& field : FIELDS) {
        std::string_view name = std::visit([](const auto& each) { return each.name; }, field);
        // Found by name, so the members may stand in the file in another order than in the table.
        const nrbf::Value* value = root->Find(name);
        if (!value) return fail("a GameData without member " + std::string(name));
        // The visit selects the Apply for the field's kind; an empty text means the value was
        // stored.
        std::string mismatch = std::visit(
            [&](const auto& each) { return Apply(each, *value, document, data); }, field);
        if (!mismatch.empty()) return fail(mismatch);
    }
    return data;
}
