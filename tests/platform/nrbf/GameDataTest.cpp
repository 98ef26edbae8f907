/*
 * Pins down the save file: a GameData written as one NRBF object must read back equal, and
 * anything that is not such an object must give no record. Valid files come from
 * SerializeGameData, and well-formed but wrong ones from WriteShaped, which writes a described
 * object with the plain NRBF writer. Further tests truncate, patch or randomly overwrite the
 * bytes. Most failures are also checked through the reason string, so that a file is refused for
 * the expected cause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "foundation/GameData.h"
#include "platform/nrbf/NrbfTestSupport.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// The record's members as the save file must carry them, in file order.
std::vector<nrbf::Member> SaveFileMembers() {
    auto primitive = [](const char* name, PrimitiveType type) {
        return nrbf::Member::Primitive(name, type);
    };
    auto flags = [](const char* name) {
        return nrbf::Member::PrimitiveArray(name, PrimitiveType::Boolean);
    };
    // The list has 28 members: 3 flags, 13 numbers, 4 flag arrays and 8 upgrade levels. Tests
    // below address them by index, such as 4 for noOfAsa and 27 for upgradeLevelCoconut, so a
    // change of order here changes what they test.
    std::vector<nrbf::Member> members;
    for (const char* name : {"isGameStartedFirstTime", "isMusicOn", "isSfxOn"}) {
        members.push_back(primitive(name, PrimitiveType::Boolean));
    }
    // noOfCalabashMuliplier is spelled this way in the file itself. Names are matched exactly, so
    // correcting it here or in the serializer would make existing saves unreadable.
    for (const char* name :
         {"selectedRunner", "noOfAsa", "noOfCoconut", "noOfKitto", "noOfCalabashMuliplier",
          "noOfFeatherMagnet", "noOfFuraEnergyBoost", "noOfGroundnutPeel", "noOfCowrie",
          "noOfBroomstick", "noOfDivineBroomstick", "noOfPhoenixFeather", "highScore"}) {
        members.push_back(primitive(name, PrimitiveType::Int32));
    }
    for (const char* name : {"runners", "levels", "achievements", "collectedItems"}) {
        members.push_back(flags(name));
    }
    for (const char* name :
         {"upgradeLevelSuperSandals", "upgradeLevelFeather", "upgradeLevelBroomstick",
          "upgradeLevelCalabash", "upgradeLevelGroundnutpeel", "upgradeLevelDivineBroomstick",
          "upgradeLevelPhoenixFeather", "upgradeLevelCoconut"}) {
        members.push_back(primitive(name, PrimitiveType::Int32));
    }
    return members;
}

// Every field away from its first-run value, each different from the others.
GameData Unusual() {
    GameData data;
    data.setIsGameStartedFirstTime(true);
    data.setIsMusicOn(false);
    data.setIsSfxOn(false);
    data.setSelectedRunner(5);
    data.setNoOfAsa(2147483647);
    // The smallest Int32, written as a subtraction because 2147483648 does not fit in an int and
    // so cannot simply be negated as one.
    data.setNoOfCoconut(-2147483647 - 1);
    data.setNoOfKitto(3);
    data.setNoOfCalabashMultiplier(4);
    data.setNoOfFeatherMagnet(5);
    data.setNoOfFuraEnergyBoost(6);
    data.setNoOfGroundnutPeel(7);
    data.setNoOfCowrie(8);
    data.setNoOfBroomstick(9);
    data.setNoOfDivineBroomstick(10);
    data.setNoOfPhoenixFeather(11);
    data.setHighScore(123456);
    data.setRunners({false, true, true, false, true, true});
    data.setLevels({false, true, true});
    // Array lengths differ from the first-run ones on purpose: an empty array and one of 300
    // flags, whose length needs more than one byte.
    data.setAchievements({});
    data.setCollectedItems(std::vector<bool>(300, true));
    data.setUpgradeLevelSuperSandals(1);
    data.setUpgradeLevelFeather(2);
    data.setUpgradeLevelBroomstick(3);
    data.setUpgradeLevelCalabash(4);
    data.setUpgradeLevelGroundnutpeel(5);
    data.setUpgradeLevelDivineBroomstick(-6);
    data.setUpgradeLevelPhoenixFeather(70);
    data.setUpgradeLevelCoconut(800);
    return data;
}

// Describes an object for WriteShaped. The defaults give a valid save file, so a test names only
// what it changes. byteArrays changes the array records but not the member's declared type, which
// leaves the two in disagreement.
struct Shape {
    std::string className = "GameData";
    std::vector<nrbf::Member> members = SaveFileMembers();
    bool nullArrays = false;
    bool byteArrays = false;
};

// A stream of one object shaped like a save file (members zero or false, flag arrays of one
// true flag), with the changes a test asks for.
std::vector<std::uint8_t> WriteShaped(const Shape& shape) {
    nrbf::Writer writer;
    writer.WriteHeader(1);
    writer.WriteLibrary(2, GameData::LIBRARY_NAME);
    writer.WriteClassWithMembersAndTypes(1, shape.className, shape.members, 2);
    // Counts the references handed out. The root has id 1 and the library id 2, so the arrays are
    // numbered from 3: runners gets 3 and collectedItems gets 6.
    std::int32_t arrays = 0;
    // Each value is written in the size its member declares. A retyped member therefore still
    // gives a well-formed stream, and the refusal must come from the check of the record, not from
    // a reader that lost its place.
    for (const nrbf::Member& member : shape.members) {
        if (member.type == BinaryType::PrimitiveArray) {
            if (shape.nullArrays) {
                writer.WriteObjectNull();
            } else {
                writer.WriteMemberReference(3 + arrays++);
            }
        } else if (member.primitive == PrimitiveType::Boolean) {
            writer.WriteBoolean(false);
        } else if (member.primitive == PrimitiveType::Byte) {
            writer.WriteByte(0);
        } else {
            writer.WriteInt32(0);
        }
    }
    const std::uint8_t one[] = {1};
    // The array records follow the object in the order of their references. With null arrays the
    // count is still 0 and none are written.
    for (std::int32_t i = 0; i < arrays; ++i) {
        if (shape.byteArrays) {
            writer.WriteByteArray(3 + i, one);
        } else {
            writer.WriteBooleanArray(3 + i, {true});
        }
    }
    writer.WriteMessageEnd();
    return writer.getBytes();
}

TEST(GameData, NewRecordHoldsTheFirstRunValues) {
    GameData data;
    EXPECT_FALSE(data.getIsGameStartedFirstTime());
    EXPECT_TRUE(data.getIsMusicOn());
    EXPECT_TRUE(data.getIsSfxOn());
    EXPECT_EQ(data.getSelectedRunner(), 0);
    EXPECT_EQ(data.getNoOfCowrie(), 0);
    EXPECT_EQ(data.getHighScore(), 0);
    // In a new record the first runner and the first level are the only flags set.
    EXPECT_EQ(data.getRunners(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(data.getLevels(), (std::vector<bool>{true, false}));
    EXPECT_EQ(data.getAchievements(), std::vector<bool>(8, false));
    EXPECT_EQ(data.getCollectedItems(), std::vector<bool>(10, false));
    EXPECT_EQ(data.getUpgradeLevelCoconut(), 0);
}

TEST(GameData, EveryFieldSurvivesTheSaveFile) {
    // Covers both the first-run values and the extreme ones, including the Int32 limits and the
    // empty array.
    for (const GameData& data : {GameData(), Unusual()}) {
        std::string reason;
        std::optional<GameData> back = DeserializeGameData(SerializeGameData(data), &reason);
        ASSERT_TRUE(back) << reason;
        EXPECT_EQ(*back, data);
    }
}

TEST(GameData, SaveFileIsOneGameDataObjectWithTheMembersInOrder) {
    std::vector<std::uint8_t> bytes = SerializeGameData(Unusual());
    nrbf::ReadResult read = nrbf::Read(bytes);
    ASSERT_TRUE(read.document) << read.error;
    const nrbf::Document& document = *read.document;
    EXPECT_EQ(document.rootId, 1);
    EXPECT_EQ(document.headerId, -1);
    EXPECT_EQ(document.libraries,
              (std::map<std::int32_t, std::string>{{2, std::string(GameData::LIBRARY_NAME)}}));
    // The root and its four flag arrays, numbered as .NET numbers them.
    ASSERT_EQ(document.objects.size(), 5u);
    // std::get throws if the root is not a class object, which ends the test as a failure.
    const auto& root = std::get<nrbf::ClassObject>(*document.Root());
    EXPECT_EQ(root.classInfo->name, "GameData");
    EXPECT_EQ(root.classInfo->libraryId, 2);
    // Compares names, types and order in one step, so a reordered or renamed field in the
    // serializer is caught here.
    EXPECT_EQ(root.classInfo->members, SaveFileMembers());
    EXPECT_EQ(*root.Find("isMusicOn"), nrbf::Value(false));
    EXPECT_EQ(*root.Find("noOfCalabashMuliplier"), nrbf::Value(std::int32_t{4}));
    EXPECT_EQ(*root.Find("upgradeLevelCoconut"), nrbf::Value(std::int32_t{800}));
    const char* arrays[] = {"runners", "levels", "achievements", "collectedItems"};
    for (std::int32_t i = 0; i < 4; ++i) {
        // The references run 3, 4, 5, 6 in the order of the names above.
        EXPECT_EQ(*root.Find(arrays[i]), nrbf::Value(nrbf::Reference{3 + i}));
    }
    // Id 4 is levels, the second array, with the three flags set in Unusual.
    const auto& levels = std::get<nrbf::ArrayObject>(*document.Find(4));
    EXPECT_EQ(levels.primitive, PrimitiveType::Boolean);
    EXPECT_EQ(levels.elements, (std::vector<nrbf::Value>{false, true, true}));
}

TEST(GameData, NullFlagArraysReadAsEmpty) {
    // A null reference is accepted as an array without flags and does not make the file invalid.
    std::optional<GameData> data = DeserializeGameData(WriteShaped({.nullArrays = true}));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->getRunners().empty());
    EXPECT_TRUE(data->getCollectedItems().empty());
}

TEST(GameData, MembersAreMatchedByNameNotPlace) {
    Shape shape;
    // Exchanges a Boolean at the front with the Int32 upgradeLevelCoconut at the end. WriteShaped
    // follows the new order, so a reader going by position would meet the wrong types.
    std::swap(shape.members[0], shape.members[27]);
    std::optional<GameData> data = DeserializeGameData(WriteShaped(shape));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getRunners(), std::vector<bool>{true});
}

TEST(GameData, ObjectsThatAreNotOurRecordGiveNoRecord) {
    // Each call starts from a valid shape and changes one member, so a refusal can have only that
    // cause.
    auto renamed = [](std::size_t index, const char* name) {
        Shape shape;
        shape.members[index].name = name;
        return shape;
    };
    auto retyped = [](std::size_t index, PrimitiveType type) {
        Shape shape;
        shape.members[index].primitive = type;
        return shape;
    };
    Shape extra;
    extra.members.push_back(nrbf::Member::Primitive("cheat", PrimitiveType::Int32));
    Shape missing;
    missing.members.pop_back();
    // Every shape is paired with text that the reason must contain. The counts are measured
    // against the 28 expected members: one added gives 29, one removed gives 27. The renamed case
    // uses the regular spelling of the multiplier and is refused for it, and the class name is
    // case-sensitive.
    const std::pair<Shape, const char*> cases[] = {
        {{.className = "GameDatum"}, "the root object is a GameDatum, not a GameData"},
        {{.className = "gamedata"}, "not a GameData"},
        {extra, "29 members"},
        {missing, "27 members"},
        {renamed(7, "noOfCalabashMultiplier"), "without member noOfCalabashMuliplier"},
        {retyped(1, PrimitiveType::Byte), "member isMusicOn is not a Boolean"},
        {retyped(4, PrimitiveType::Byte), "member noOfAsa is not an Int32"},
        {retyped(4, PrimitiveType::Boolean), "member noOfAsa is not an Int32"},
        {retyped(0, PrimitiveType::Int32), "member isGameStartedFirstTime is not a Boolean"},
        {{.byteArrays = true}, "member runners is not a Boolean array"},
    };
    for (const auto& [shape, why] : cases) {
        std::string reason;
        EXPECT_FALSE(DeserializeGameData(WriteShaped(shape), &reason)) << why;
        EXPECT_NE(reason.find(why), std::string::npos) << "\"" << reason << "\" lacks " << why;
    }
    // The reference streams hold other root objects, so they must be turned down for their class
    // and not for a read error.
    for (std::string_view name : nrbf::test::REFERENCE_STREAMS) {
        std::string reason;
        EXPECT_FALSE(DeserializeGameData(nrbf::test::LoadReferenceStream(name), &reason));
        EXPECT_NE(reason.find("not a GameData"), std::string::npos) << name << ": " << reason;
    }
}

TEST(GameData, FlagArrayPointingAtAnotherObjectGivesNoRecord) {
    std::vector<std::uint8_t> bytes = SerializeGameData(GameData());
    // The first member reference (runners -> 3) made to name the root object itself.
    const std::uint8_t reference[] = {0x09, 0x03, 0x00, 0x00, 0x00};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(reference), std::end(reference));
    // Without a match the next line would write past the end of the vector, so the test must stop
    // here.
    ASSERT_NE(at, bytes.end());
    // This is the low byte of the little-endian id, so 3 becomes 1. The reference still resolves,
    // but to a class object, which only a check of the target's kind can catch.
    at[1] = 0x01;
    std::string reason;
    EXPECT_FALSE(DeserializeGameData(bytes, &reason));
    EXPECT_NE(reason.find("runners is not a Boolean array"), std::string::npos) << reason;
}

TEST(GameData, TornOrAbsurdSaveFilesGiveNoRecord) {
    const std::vector<std::uint8_t> bytes = SerializeGameData(Unusual());
    // Tries every proper prefix, from the empty file to one that lacks only its last byte. Each
    // must also explain itself with a reason.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::string reason;
        EXPECT_FALSE(DeserializeGameData(std::span(bytes).first(length), &reason)) << length;
        EXPECT_FALSE(reason.empty()) << length;
    }
    // The length of the first flag array (runners, 6 flags) made absurd.
    const std::uint8_t array[] = {0x0F, 0x03, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(array), std::end(array));
    ASSERT_NE(at, bytes.end());
    // Covers the largest Int32, -1 when read as signed, 16777216 flags that the file cannot hold,
    // and 7, one more than the six present, which would swallow the first byte of the next record.
    for (std::uint32_t length : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x01000000u, 7u}) {
        std::vector<std::uint8_t> patched = bytes;
        // The length follows the record's type byte and its four id bytes, hence the offset of 5.
        std::size_t field = static_cast<std::size_t>(at - bytes.begin()) + 5;
        // Stored with the low byte first, so 7 becomes 07 00 00 00 and 0x01000000 becomes 00 00 00
        // 01.
        for (int i = 0; i < 4; ++i)
            patched[field + i] = static_cast<std::uint8_t>(length >> (8 * i));
        EXPECT_FALSE(DeserializeGameData(patched)) << length;
    }
}

TEST(GameData, GarbageNeverGivesARecordAndNeverCrashes) {
    // A fixed seed makes a failing round repeatable with the same standard library; the round
    // number printed on failure identifies it.
    std::mt19937 random(20240613);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 399 and come round five times, so the empty input is included.
        std::vector<std::uint8_t> garbage(static_cast<std::size_t>(round % 400));
        for (std::uint8_t& each : garbage) each = static_cast<std::uint8_t>(byte(random));
        EXPECT_FALSE(DeserializeGameData(garbage)) << round;
    }
}

TEST(GameData, DamagedSaveFilesEitherGiveNoRecordOrOneThatSavesAgain) {
    const std::vector<std::uint8_t> bytes = SerializeGameData(Unusual());
    std::mt19937 random(7);
    // Both bounds are inclusive, hence size() - 1.
    std::uniform_int_distribution<std::size_t> place(0, bytes.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    int readable = 0;
    for (int round = 0; round < 5000; ++round) {
        std::vector<std::uint8_t> damaged = bytes;
        // Overwrites one, two or three bytes in turn. A place can be drawn twice or receive the
        // value it already had, so a round may leave the file partly or wholly unchanged.
        for (int flips = 1 + round % 3; flips > 0; --flips) {
            damaged[place(random)] = static_cast<std::uint8_t>(byte(random));
        }
        std::optional<GameData> data = DeserializeGameData(damaged);
        if (!data) continue;
        ++readable;
        // A damaged file that still reads may hold other values, so it is compared with its own
        // second reading and not with the original. A failed second reading gives an empty
        // optional, which is unequal to data.
        EXPECT_EQ(DeserializeGameData(SerializeGameData(*data)), data) << round;
    }
    // Damage inside the values (an Int32 or a flag) still reads; structure damage does not.
    EXPECT_GT(readable, 0);
}

}  // namespace
