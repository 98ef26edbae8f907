/*
 * Keeps the desktop player's identity, an id and a name, in a JSON file and signs that player in
 * without asking anyone. The constructor reads the file, or makes a new identity when it is
 * missing or unreadable. Authenticate must come before the picture is available, and
 * MakeNewIdentity signs the player out again.
 */
#include "platform/gameservice/DesktopGameService.h"

#include <fmt/format.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "platform/gameservice/InitialsBadge.h"

namespace platform {

namespace {

// Each of the 24 hex digits carries 4 random bits, 96 in all, so ids are unique in practice
// without a central register.
std::string NewPlayerId() {
    std::random_device entropy;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string id = "desktop-";
    for (int i = 0; i < 24; ++i) id += "0123456789abcdef"[digit(entropy)];
    return id;
}

std::string DefaultName(const std::string& id) {
    return "Runner " + id.substr(id.size() - 4);
}

void Log(std::string_view line, bool forPlayer) {
    engine::Engine* core = engine::Engine::CurrentOrNull();
    // The service can be made before an engine exists; the line is then dropped.
    if (!core) return;
    if (forPlayer) {
        core->log().Tell(line);
    } else {
        core->log().Write(line);
    }
}

// A name beside `file` that no file has yet: "local-player.json.unreadable-20261224-213000".
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = file.string() + ".unreadable-" + stamp;
    std::error_code error;
    // Two files set aside within the same second get different names, the second ending in "-2". A
    // failed check counts as not existing, which ends the loop.
    for (int copy = 2; std::filesystem::exists(aside, error); ++copy) {
        aside = fmt::format("{}.unreadable-{}-{}", file.string(), stamp, copy);
    }
    return aside;
}

}  // namespace

DesktopGameService::DesktopGameService(const std::filesystem::path& folder)
    : file(folder / "local-player.json") {
    // Turns false when the unreadable file could not be moved away: saving would then overwrite
    // it, so the new identity lasts only as long as this object.
    bool saveNewPlayer = true;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        const std::string problem = Read();
        if (problem.empty()) return;
        // The file may be the only record of who this player is: it is kept, never overwritten.
        const std::filesystem::path aside = AsideName(file);
        std::filesystem::rename(file, aside, error);
        saveNewPlayer = !error;
        Log(error ? fmt::format("The local player file '{}' could not be read ({}) nor kept aside "
                                "({}): a new local player signs in and is not saved",
                                file.string(), problem, error.message())
                  : fmt::format("The local player file '{}' could not be read ({}); it is kept "
                                "as '{}' and a new local player signs in",
                                file.string(), problem, aside.filename().string()),
            true);
    }
    id = NewPlayerId();
    name = DefaultName(id);
    if (saveNewPlayer) Keep();
}

// Returns an empty string on success, otherwise the reason in words that fit the log line. The id
// and name are set only once a usable id is found.
std::string DesktopGameService::Read() {
    std::optional<std::string> content = engine::ReadWholeFile(file);
    if (!content) return "it cannot be opened";
    nlohmann::json json = nlohmann::json::parse(*content, nullptr, false);
    if (json.is_discarded()) return "it is not JSON";
    const auto found = json.is_object() ? json.find("id") : json.end();
    if (found == json.end() || !found->is_string() || found->get<std::string>().empty())
        return "it holds no player id";
    id = found->get<std::string>();
    const auto named = json.find("name");
    // A missing name is no failure: it is derived from the id, and the file is not rewritten.
    name = named != json.end() && named->is_string() ? named->get<std::string>() : DefaultName(id);
    return {};
}

bool DesktopGameService::Keep() {
    nlohmann::json json{{"id", id}, {"name", name}};
    // The write returns a message only when it fails, so an empty result means the player was
    // saved.
    if (auto failure = engine::WriteFileAtomically(file, json.dump(2) + "\n")) {
        Log(fmt::format("The local player couldn't be kept: {}", *failure), false);
        return false;
    }
    return true;
}

bool DesktopGameService::MakeNewIdentity() {
    // The old identity stays beside the new one, so a player who finds its key can go back to it.
    std::error_code failure;
    // Copied before anything changes: if this fails, for instance because the player was never
    // saved, the current identity stays in use.
    std::filesystem::copy_file(file, file.parent_path() / ("local-player-" + id + ".json"),
                               std::filesystem::copy_options::overwrite_existing, failure);
    if (failure) return false;
    id = NewPlayerId();
    name = DefaultName(id);
    // The picture is withheld until the new identity has signed in.
    signedIn = false;
    return Keep();
}

std::optional<UserPicture> DesktopGameService::localUserImage() const {
    if (!signedIn) return std::nullopt;
    return InitialsBadge(name);
}

void DesktopGameService::Authenticate(std::function<void(bool success)> done) {
    // Set before the callback, which runs within this call and may already ask for the picture.
    signedIn = true;
    if (done) done(true);
}

}  // namespace platform
