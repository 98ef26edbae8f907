/*
 * Carries a player record between the profile, the form of a post and the "|"-separated text of a
 * reply. `RecordValues` stands in the middle: it is filled from the profile or from a reply, and
 * written out as a form or back into the profile. `Integers` gives the one order of the integer
 * values that both the form and the reply reader follow. A reply is parsed in full before anything
 * reaches the profile.
 */
#include "online/PlayerRecord.h"

#include <cassert>
#include <charconv>

#include "foundation/PlayerData.h"

namespace online {

// Position matters here. The first three keys belong to the texts, and key 3 + i is paired with
// the i-th pointer from `Integers`, so moving a key without moving its value there would send
// numbers under the wrong names.
const char* const RECORD_KEYS[25] = {"player_id",
                                     "username",
                                     "player_login_type",
                                     "high_score",
                                     "player_rank",
                                     "selected_runner",
                                     "no_of_asa",
                                     "no_of_coconut",
                                     "no_of_super_sandals",
                                     "no_of_calabash",
                                     "no_of_feather",
                                     "no_of_fura",
                                     "no_of_groundnut_peel",
                                     "no_of_cowrie",
                                     "no_of_broomstick",
                                     "no_of_divine_broomstick",
                                     "no_of_phoenix_feather",
                                     "upgrade_level_super_sandals",
                                     "upgrade_level_feather",
                                     "upgrade_level_broomstick",
                                     "upgrade_level_calabash",
                                     "upgrade_level_groundnut_peel",
                                     "upgrade_level_divine_broomstick",
                                     "upgrade_level_phoenix_feather",
                                     "current_environment"};

namespace {

// A reply is laid out differently from the form: field 0 is the status word, 1 and 2 are the
// username and login type, 3 to 24 the integers, and the id comes after them rather than first.
constexpr std::size_t PLAYER_ID_FIELD = 25;
// The first field that `ReplyForLog` leaves out.
constexpr std::size_t SECRET_FIELD = 26;

// Empty fields are kept so that later positions do not shift: "a||b" gives three fields, and an
// empty text gives one empty field. The views point into the reply's own characters and must not
// outlive them.
std::vector<std::string_view> SplitFields(std::string_view reply) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        auto bar = reply.find('|', start);
        fields.push_back(reply.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return fields;
        start = bar + 1;
    }
}

// The whole text has to be one number in the range of int: "12" and "-3" pass, while "12x", " 12",
// "+5" and an empty text fail.
bool ReadInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The integers of a record, in the order they follow the login type in a reply.
template <class Values>
auto Integers(Values& v) {
    // The pointer type follows the constness of `v`, so `Form` gets read-only pointers and the
    // reply reader gets writable ones from the same code. They point into `v` and are valid only
    // while it lives.
    std::vector<decltype(&v.highScore)> fields{&v.highScore, &v.playerRank, &v.selectedRunner};
    for (auto& count : v.counts) fields.push_back(&count);
    for (auto& level : v.upgrades) fields.push_back(&level);
    fields.push_back(&v.currentEnvironment);
    return fields;
}

}  // namespace

int& RecordValues::upgradeLevel(ItemKind kind) {
    // The slot is used as an index unchecked in builds without asserts, so callers ask
    // `HasUpgradeLevel` first, as the two loops over the item kinds do.
    assert(Item(kind).HasUpgradeLevel());
    return upgrades[Item(kind).upgradeSlot];
}

int RecordValues::upgradeLevel(ItemKind kind) const {
    assert(Item(kind).HasUpgradeLevel());
    return upgrades[Item(kind).upgradeSlot];
}

RecordValues RecordValues::FromProfile(const PlayerData& p) {
    RecordValues v;
    v.playerId = p.getPlayerId();
    v.username = p.getUsername();
    v.playerLoginType = p.getPlayerLoginType();
    v.highScore = p.getHighScore();
    v.playerRank = p.getPlayerRank();
    v.selectedRunner = p.getSelectedRunner();
    // The order of the kinds does not matter: each value lands in the slot its kind names, and the
    // slots decide its place in the record.
    for (const ItemKindInfo& item : ItemKinds()) {
        v.count(item.kind) = CountOf(p, item.kind);
        if (item.HasUpgradeLevel()) v.upgradeLevel(item.kind) = UpgradeLevelOf(p, item.kind);
    }
    v.currentEnvironment = p.getCurrentEnvironment();
    return v;
}

std::vector<engine::WebField> RecordValues::Form() const {
    std::vector<engine::WebField> form{
        {RECORD_KEYS[0], playerId}, {RECORD_KEYS[1], username}, {RECORD_KEYS[2], playerLoginType}};
    auto integers = Integers(*this);
    // The first integer goes under key 3, "high_score", and the last of the 22 under key 24,
    // "current_environment".
    for (std::size_t i = 0; i < integers.size(); ++i)
        form.push_back({RECORD_KEYS[3 + i], std::to_string(*integers[i])});
    return form;
}

bool IsSuccess(std::string_view reply) {
    // Only the beginning is compared, so the test holds whatever separator or data follows the
    // word.
    return reply.starts_with("Success");
}

bool IsReturning(std::string_view reply) {
    return reply.starts_with("Returning");
}

bool ParseRecordReply(std::string_view reply, RecordValues& out) {
    auto fields = SplitFields(reply);
    // At least 26 fields are needed for index 25 to exist, which also covers the integer indexes
    // below. Further fields are allowed and ignored.
    if (fields.size() <= PLAYER_ID_FIELD) return false;
    RecordValues read;
    read.username = std::string(fields[1]);
    read.playerLoginType = std::string(fields[2]);
    auto integers = Integers(read);
    for (std::size_t i = 0; i < integers.size(); ++i) {
        if (!ReadInt(fields[3 + i], *integers[i])) return false;
    }
    read.playerId = std::string(fields[PLAYER_ID_FIELD]);
    // Assigned only after every integer was read, so a failure part-way leaves the caller's `out`
    // as it was.
    out = std::move(read);
    return true;
}

bool ApplyRecordReply(std::string_view reply, PlayerData& p) {
    RecordValues v;
    // Parsing into a local first means that even a bad last integer is found before the first
    // setter runs.
    if (!ParseRecordReply(reply, v)) return false;
    p.setUsername(v.username);
    p.setPlayerLoginType(v.playerLoginType);
    p.setHighScore(v.highScore);
    p.setPlayerRank(v.playerRank);
    p.setSelectedRunner(v.selectedRunner);
    for (const ItemKindInfo& item : ItemKinds()) {
        SetCountOf(p, item.kind, v.count(item.kind));
        if (item.HasUpgradeLevel()) SetUpgradeLevelOf(p, item.kind, v.upgradeLevel(item.kind));
    }
    p.setCurrentEnvironment(v.currentEnvironment);
    p.setPlayerId(v.playerId);
    return true;
}

std::string ReplyForLog(std::string_view reply) {
    auto fields = SplitFields(reply);
    if (fields.size() <= SECRET_FIELD) return std::string(reply);
    std::string kept;
    // Joins fields 0 to 25 again with their bars; a reply with 26 fields or fewer has already been
    // returned whole.
    for (std::size_t i = 0; i < SECRET_FIELD; ++i) {
        if (i) kept += '|';
        kept += fields[i];
    }
    return kept;
}

}  // namespace online
