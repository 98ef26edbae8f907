#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <thread>

#include "engine/Engine.h"

namespace {

// Until the window arrives the game runs its frame loop without one, on a scene with one
// object that reports the time now and then.
class Heartbeat : public engine::Component {
public:
    Heartbeat() { RegisterCall("Beat", &Heartbeat::Beat); }
    void Start() override { InvokeRepeating("Beat", 0.0f, 1.0f); }

private:
    void Beat() { engine().log().Write(fmt::format("headless frame loop: {:.0f} s of game time", engine().time().time())); }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Dusk Lantern Dash"};
    std::string dataFolder;
    double seconds = 5.0;
    cli.add_option("--data-dir", dataFolder, "Folder for saves and settings");
    cli.add_option("--seconds", seconds, "How long the headless loop runs");
    CLI11_PARSE(cli, argc, argv);

    engine::EngineConfig config;
    config.dataFolder = dataFolder;
    engine::Engine core(config);
    core.scenes().Register("Heartbeat", [](engine::Engine& e) { e.CreateObject("Heartbeat").AddComponent<Heartbeat>(); });
    core.log().Write("No window yet: running the headless frame loop with a trivial scene");
    core.LoadSceneNow("Heartbeat");

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto end = last + std::chrono::duration<double>(seconds);
    while (clock::now() < end && !core.application().quitRequested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        auto now = clock::now();
        core.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return 0;
}
