#pragma once

#include <array>
#include <string>

#include "content/art/FigureLook.h"

namespace engine {
class GameObject;
}

namespace art {

/// The six runners' looks and their models, in runner-index order (Zozeri, Yomi, Mazi, Madam,
/// Jack, Sonia), with the objects a runner carries for its power-ups.
class RunnerModels {
  public:
    /// Number of runners.
    static constexpr int COUNT = 6;
    /// Names of the runners' object templates, in runner-index order ("Runner1Zozeri"…).
    static const std::array<const char*, COUNT> TEMPLATE_NAMES;
    /// The carried objects, children of the runner's object, as game code looks them up.
    static constexpr const char* GROUNDNUT_PEEL = "GroundnutPealPlayerAttTag";
    static constexpr const char* BROOMSTICK = "BroomStick";
    static constexpr const char* DIVINE_BROOMSTICK = "DivineBroomStick";
    /// Tag of the two sandal objects on the runner's feet (their meshes hidden until the kitto).
    static constexpr const char* SANDALS_TAG = "Palms";

    /// How runner `index` (0–5) looks; index out of range gives the first runner.
    static FigureLook Look(int index);
    /// Gives `root` the runner's model, an animator, the poser and a blob shadow, plus the carried
    /// objects: the groundnut peel and the two broomsticks as inactive children of `root`, and a
    /// sandal under each foot, active, with its mesh switched off.
    static void Build(engine::GameObject& root, int index);
};

}  // namespace art
