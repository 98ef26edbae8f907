#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "content/SceneCatalog.h"
#include "engine/Engine.h"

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
    RegisterScenes(core);
    core.log().Write("No window yet: running the game's scenes in the headless frame loop");
    core.LoadSceneNow(FIRST_SCENE);
    std::string scene = core.scenes().activeSceneName();
    core.log().Write(fmt::format("scene: {}", scene));

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto end = last + std::chrono::duration<double>(seconds);
    while (clock::now() < end && !core.application().quitRequested()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        auto now = clock::now();
        core.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        if (core.scenes().activeSceneName() != scene) {
            scene = core.scenes().activeSceneName();
            core.log().Write(fmt::format("scene: {}", scene));
        }
    }
    return 0;
}
