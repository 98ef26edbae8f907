/*
 * Turns the body of a web API post into checked values. Each public reader has the body split into
 * fields and matched against its list of keys, then takes the fields by position, so the order of
 * a key list and the indexes used on it must change together. The checks run one after another and
 * the first failure ends the reading with its text in `error`. The output may hold earlier fields
 * by then, so it is complete only after a true return.
 */
#include "server/http/ApiForms.h"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "server/http/FormBody.h"
#include "server/http/PlayerText.h"

namespace dld::server {
namespace {

// ReadScore picks these by index: 0 is the id, 3 the reward flag and 4 the score.
constexpr std::array<std::string_view, 5> SCORE_KEYS{"player_id", "username", "player_login_type",
                                                     "player_has_gotten_reward", "high_score"};
constexpr std::array<std::string_view, 1> LIST_KEYS{"player_id"};

// Each thread keeps one list of fields and writes every form over it, so that reading a form
// costs no allocation once the thread has read one of its size. `fields` shows the list until the
// thread reads its next form.
bool ReadFields(std::string_view body, std::span<const std::string_view> keys,
                std::span<const FormField>& fields, std::string& error) {
    thread_local std::vector<FormField> kept;
    // The readers index `fields` without a bounds check of their own, so they depend on HasKeys to
    // refuse a form that lacks a key.
    if (!FormBody::Parse(body, kept, error) || !FormBody::HasKeys(kept, keys, error)) {
        return false;
    }
    fields = kept;
    return true;
}

// An id is refused rather than repaired, unlike a name: a changed id would name another player.
bool ReadId(const FormField& field, std::string& id, std::string& error) {
    if (!PlayerText::IsValidPlayerId(field.value)) {
        error = fmt::format(
            "\"player_id\" must be 1 to {} bytes of UTF-8 without \"|\", \";\", \":\", \"/\" or "
            "control characters",
            PlayerText::MAX_ID_BYTES);
        return false;
    }
    id = field.value;
    return true;
}

// The encoding is checked before SanitizeName, so that call only receives valid UTF-8. The message
// takes its key from the field because both the username and the login type come through here.
bool ReadName(const FormField& field, std::string& name, std::string& error) {
    if (!PlayerText::IsValidUtf8(field.value)) {
        error = fmt::format("\"{}\" is not UTF-8", field.key);
        return false;
    }
    name = PlayerText::SanitizeName(field.value);
    return true;
}

bool ReadNumber(const FormField& field, std::int32_t& number, std::string& error) {
    if (!FormBody::ReadInt32(field.value, number)) {
        error = fmt::format("\"{}\" is not a 32-bit decimal integer", field.key);
        return false;
    }
    return true;
}

}  // namespace

bool ApiForms::ReadRecord(std::string_view body, PlayerRecord& record, std::string& error) {
    std::span<const FormField> fields;
    if (!ReadFields(body, RECORD_KEYS, fields, error) ||
        !ReadId(fields[0], record.playerId, error) ||
        !ReadName(fields[1], record.username, error) ||
        !ReadName(fields[2], record.playerLoginType, error)) {
        return false;
    }
    // The numbers follow the three text fields, so numbers[0] comes from fields[3] and numbers[1]
    // from fields[4].
    for (std::size_t i = 0; i < RECORD_NUMBER_COUNT; ++i) {
        if (!ReadNumber(fields[3 + i], record.numbers[i], error)) {
            return false;
        }
    }
    return true;
}

bool ApiForms::ReadScore(std::string_view body, ScoreForm& form, std::string& error) {
    std::span<const FormField> fields;
    // Field 4 is read before field 3 is looked at, so a form with both wrong reports the score.
    if (!ReadFields(body, SCORE_KEYS, fields, error) || !ReadId(fields[0], form.playerId, error) ||
        !ReadName(fields[1], form.username, error) ||
        !ReadName(fields[2], form.playerLoginType, error) ||
        !ReadNumber(fields[4], form.highScore, error)) {
        return false;
    }
    const auto& reward = fields[3].value;
    // The text itself is compared, so "01", "true" and an empty value are all refused.
    if (reward != "0" && reward != "1") {
        error = "\"player_has_gotten_reward\" must be 0 or 1";
        return false;
    }
    form.playerHasGottenReward = reward == "1";
    if (form.highScore < 0) {
        error = "\"high_score\" must not be negative";
        return false;
    }
    return true;
}

bool ApiForms::ReadListRequest(std::string_view body, std::string& playerId, std::string& error) {
    std::span<const FormField> fields;
    if (!ReadFields(body, LIST_KEYS, fields, error)) {
        return false;
    }
    // ReadId refuses an empty id, so this case is settled first. Clearing `playerId` keeps a value
    // the caller had in it from passing as the id of this request.
    if (fields[0].value.empty()) {
        playerId.clear();
        return true;
    }
    return ReadId(fields[0], playerId, error);
}

}  // namespace dld::server
