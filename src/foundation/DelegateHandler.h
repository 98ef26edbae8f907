#pragma once

#include <functional>

#include "engine/Component.h"
#include "foundation/HubEvent.h"

/// The global event hub. Its six events are class-wide: one list of subscribers for the whole
/// application, surviving every scene change. A handler belongs to its subscriber component and
/// is dropped once that component is gone, so after a scene change only the subscribers still
/// alive (the run controller of the current gameplay scene for `Restore`) are called.
class DelegateHandler : public engine::Component {
  public:
    /// Handler of `Restore`.
    using RestoreLife = std::function<void()>;
    /// Handler of `Loading`.
    using SomethingIsLoading = std::function<void()>;
    /// Handler of `UpdateAllUI`.
    using UpdateUI = std::function<void()>;
    /// Handler of `UpdatePlayerData`.
    using UpdateData = std::function<void()>;
    /// Handler of `ShopLoading`.
    using ShopPurchaseLoading = std::function<void()>;
    /// Handler of `AdLoading`.
    using AdWatchLoading = std::function<void()>;

    // Each event's Subscribe(subscriber, handler) and Unsubscribe(subscriber) are the hub's
    // class-wide subscribe and unsubscribe operations.

    /// A revive advert was watched to its reward (raised by `OnAdWatched`).
    static inline HubEvent<> Restore;
    /// Something started loading (raised by `OnStartLoading`).
    static inline HubEvent<> Loading;
    /// Every screen should refresh (raised by `OnUpdateUI`).
    static inline HubEvent<> UpdateAllUI;
    /// The player data changed (raised by `OnUpdatePlayerData`).
    static inline HubEvent<> UpdatePlayerData;
    /// A shop purchase is under way (raised by `OnShopLoading`).
    static inline HubEvent<> ShopLoading;
    /// An advert is loading (raised by `OnAdLoading`).
    static inline HubEvent<> AdLoading;

    /// The one live hub object; null before the first hub's first frame.
    static engine::Ref<DelegateHandler> Instance;

    // The raisers are class-wide, so an advert thread can raise without touching `Instance`.

    /// Raises `Restore`; from an advert thread, its handlers run on the main thread's next frame.
    static void OnAdWatched();
    /// Raises `Loading`.
    static void OnStartLoading();
    /// Raises `UpdateAllUI`.
    static void OnUpdateUI();
    /// Raises `UpdatePlayerData`.
    static void OnUpdatePlayerData();
    /// Raises `ShopLoading`.
    static void OnShopLoading();
    /// Raises `AdLoading`.
    static void OnAdLoading();

    /// Becomes `Instance` and survives scene loads, or destroys this copy when a live hub exists.
    void Start() override;
};
