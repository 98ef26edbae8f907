#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "foundation/HubEvent.h"

/// The second event hub, held by a scene object: the store-ready and new-runner events. Every hub
/// created becomes `current`; its subscriptions end with it.
class MyEvents : public engine::Component {
  public:
    /// The most recently created hub; null once it is gone.
    static engine::Ref<MyEvents> current;

    /// The store is ready; handlers receive the localised price texts of the store's packs.
    HubEvent<const std::vector<std::string>&> onIAPIntializationComplete;
    /// The player stepped to another runner on the runner selection screen.
    HubEvent<> onNewRunnerSelected;

    /// Becomes `current`.
    void Awake() override;

    /// Calls the handlers of `onIAPIntializationComplete` with `prices`.
    void IAPIntializationComplete(const std::vector<std::string>& prices);
    /// Calls the handlers of `onNewRunnerSelected`.
    void NewRunnerSelected();
};
