#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

/// The witch the hazard director puts ahead of the runner: the moment she is created she picks
/// one of three attacks (which tells the director which missile to add) and raises its animation
/// flag for 2 s; touching her kills a runner who is not immune.
class WitchChaserMotor : public engine::Component {
  public:
    /// Seconds the attack animation flag stays up.
    static constexpr float ATTACK_ANIMATION_SECONDS = 2.0f;

    /// The animation flags of her attacks (set on the witch template; three are used).
    std::vector<std::string> witchAnimTitles;

    WitchChaserMotor();

    /// Takes her animation state machine and picks her attack.
    void Awake() override;
    /// Kills the runner ("evil_pot") unless it is immune.
    void OnTriggerEnter(engine::Collider& other) override;

    /// The attack chosen at creation: 0 (arrow), 1 (none) or 2 (lightning).
    int getWitchAttackIndex() const { return witchAttackIndex; }
    /// Draws the attack, sets its flag to `animState` and clears it again after 2 s.
    void PlayRandomAnimation(bool animState);
    /// Clears the chosen attack's flag.
    void CancelRandomAnimation();

  private:
    engine::Ref<engine::Animator> anim;
    int witchAttackIndex = 0;
};
