#pragma once

namespace engine {

/// What an application hands the components it runs besides the engine itself: its services (the
/// game's analytics, adverts, game service, web addresses...). The core only keeps it for them and
/// knows nothing of what it holds; the game derives its own context from this.
class ServiceContext {
  public:
    virtual ~ServiceContext() = default;
};

}  // namespace engine
