#include "platform/gameservice/DesktopGameService.h"

#include "platform/gameservice/InitialsBadge.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"

namespace platform {

namespace {

std::string NewPlayerId() {
    std::random_device entropy;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string id = "desktop-";
    for (int i = 0; i < 24; ++i) id += "0123456789abcdef"[digit(entropy)];
    return id;
}

}  // namespace

DesktopGameService::DesktopGameService(const std::filesystem::path& folder) : file(folder / "local-player.json") {
    if (auto content = engine::ReadWholeFile(file)) {
        auto json = nlohmann::json::parse(*content, nullptr, false);
        if (json.is_object() && json.value("id", "").size() > 0) {
            id = json.value("id", "");
            name = json.value("name", "");
        }
    }
    if (!id.empty()) return;
    id = NewPlayerId();
    name = "Runner " + id.substr(id.size() - 4);
    Keep();
}

bool DesktopGameService::Keep() {
    nlohmann::json json{{"id", id}, {"name", name}};
    if (auto failure = engine::WriteFileAtomically(file, json.dump(2) + "\n")) {
        if (auto* core = engine::Engine::CurrentOrNull()) {
            core->log().Write(fmt::format("The local player couldn't be kept: {}", *failure));
        }
        return false;
    }
    return true;
}

bool DesktopGameService::MakeNewIdentity() {
    // The old identity stays beside the new one, so a player who finds its key can go back to it.
    std::error_code failure;
    std::filesystem::copy_file(file, file.parent_path() / ("local-player-" + id + ".json"),
                               std::filesystem::copy_options::overwrite_existing, failure);
    if (failure) return false;
    id = NewPlayerId();
    name = "Runner " + id.substr(id.size() - 4);
    signedIn = false;
    return Keep();
}

std::optional<UserPicture> DesktopGameService::localUserImage() const {
    if (!signedIn) return std::nullopt;
    return InitialsBadge(name);
}

void DesktopGameService::Authenticate(std::function<void(bool success)> done) {
    signedIn = true;
    if (done) done(true);
}

}  // namespace platform
