#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "content/art/FigurePose.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace art {

/// Poses a part-built model (joints named as in `FigureRig`) from the animator on the same
/// object, after the game has set its flags for the frame: the run cycle while the object moves
/// or plays "playerSprint", and the jump, roll, leans, stagger, throw, skateboard, piloting and
/// falling poses of the runner; the nine attacks of the Zuruzare; the witch's attacks; the idle
/// gestures; the monkey's gallop. Poses blend into each other and freeze while game time stops.
class FigurePoser : public engine::Component {
  public:
    /// Whose moves the model makes.
    enum class Style { Runner, Zuruzare, Witch, Monkey };

    /// The witch's attack flags, in the order of her attack index: 0 shoots an arrow, 1 only
    /// curses, 2 calls down lightning.
    static const std::array<const char*, 3> WITCH_ATTACK_FLAGS;

    Style style = Style::Runner;
    /// Runs on the spot even when standing still (galleries and menus).
    bool alwaysRun = false;

    void Start() override;
    void LateUpdate() override;

  private:
    struct Joint {
        engine::Ref<engine::GameObject> object;
        glm::vec3 rest{0.0f};
    };

    FigurePose Target(float dt);
    FigurePose RunnerPose(bool running);
    void Gestures(FigurePose& pose) const;
    void ZuruzareAttacks(FigurePose& pose) const;
    void WitchPose(FigurePose& pose) const;
    FigurePose MonkeyPose(bool running) const;
    void Apply();
    bool Flag(const char* name) const;
    double Since(const std::string& name) const;
    void TrackFlags(float dt);
    Joint Find(const char* path);

    engine::Ref<engine::Animator> animator;
    Joint body, torso, head, armLeft, forearmLeft, armRight, forearmRight, legLeft, shinLeft,
        legRight, shinRight, tail;
    FigurePose current;
    std::map<std::string, double, std::less<>> flagTimes;
    glm::vec3 lastPosition{0.0f};
    bool hasLastPosition = false;
    float speed = 0.0f;
    float phase = 0.0f;
    double clock = 0.0;
};

}  // namespace art
