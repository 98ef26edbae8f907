#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Template.h"

/// A trigger a scene may place on the track to bring a witch and her arrow 20 units ahead of
/// itself. Its trigger handling takes no action; `SpawnWitch` has no caller in the game.
class WitchTriggerScript : public engine::Component {
  public:
    /// The witch, arrow and lightning templates (scene data).
    engine::TemplateRef witchPrefab;
    engine::TemplateRef arrowPrefab;
    engine::TemplateRef thunderPrefab;
    /// Seconds the witch and the arrow stay, and the arrow's height above the trigger.
    float witchExistenceDuration = 3.0f;
    float arrowExistenceDuration = 10.0f;
    float arrowSpawnHeight = 1.5f;

    WitchTriggerScript();
    /// Takes no action.
    void OnTriggerEnter(engine::Collider& other) override;
    /// Creates the witch and a pushed arrow ahead of the trigger, each removed after its time.
    void SpawnWitch();
    /// Remove the witch and the arrow made last.
    void DestroyWitch();
    void DestroyArrow();

  private:
    engine::Ref<engine::GameObject> witchClone;
    engine::Ref<engine::GameObject> arrowClone;
    float witchDistanceFromRunner = 20.0f;
};
