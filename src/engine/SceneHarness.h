#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ScriptedInput.h"

namespace engine {

/// How a harness sets up its engine.
struct HarnessOptions {
    /// Real seconds each stepped frame lasts.
    double frameTime = 1.0 / 60.0;
    std::uint32_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    /// Echo log lines to stderr (off: tests read them instead).
    bool echoLog = false;
    /// Keep this data folder instead of a fresh temporary one (for restarts within a test).
    std::filesystem::path dataFolder;
};

/// A deterministic, windowless engine for scene tests, the autopilot and benchmarks: frames are
/// stepped by hand at a fixed frame time, input is scripted, the data folder is a fresh temporary
/// one that goes away with the harness.
class SceneHarness {
  public:
    explicit SceneHarness(HarnessOptions options = {});
    ~SceneHarness();

    /// The engine under test.
    Engine& engine() { return *core; }
    /// The scripted input the engine reads.
    ScriptedInput& input() { return script; }
    /// Adds objects to the current scene through `builder`, then wakes them.
    void Build(const std::function<void(Engine&)>& builder);
    /// Loads a registered scene at once.
    bool Load(std::string_view scene) { return core->LoadSceneNow(scene); }
    /// Runs `frames` frames.
    void Step(int frames = 1);
    /// Runs frames until `seconds` of real time have passed.
    void StepSeconds(double seconds);
    /// Runs frames until `done` holds or `maxSeconds` of real time passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);
    /// True when some log line contains `text`.
    bool Logged(std::string_view text) const { return core->log().Contains(text); }
    /// The engine's data folder.
    const std::filesystem::path& dataFolder() const { return data; }
    /// The frame time of each step.
    double frameTime() const { return options.frameTime; }

  private:
    HarnessOptions options;
    std::filesystem::path temporaryRoot;
    std::filesystem::path data;
    ScriptedInput script;
    std::unique_ptr<Engine> core;
};

}  // namespace engine
