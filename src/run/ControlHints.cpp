#include "run/ControlHints.h"

#include "engine/GameObject.h"

void ControlHints::Start() {
    engine::GameObject* panel = hints.get();
    if (!panel) return;
    auto& settings = engine().settings();
    const bool firstRun = !settings.HasKey(SHOWN_KEY) || settings.GetInt(SHOWN_KEY) == 0;
    panel->SetActive(firstRun);
    if (!firstRun) return;
    settings.SetInt(SHOWN_KEY, 1);
    StartCoroutine(HideLater());
}

engine::Task ControlHints::HideLater() {
    // Game time: a pause keeps the hints up until the run goes on.
    co_await engine::WaitForSeconds{SHOW_SECONDS};
    if (engine::GameObject* panel = hints.get()) panel->SetActive(false);
}
