#pragma once

#include "engine/Engine.h"

/// Makes `self` the one live `instance`, surviving scene loads, and returns true; when a live
/// instance exists already, destroys `self`'s whole object instead and returns false.
template <class T>
bool ClaimSingleton(engine::Ref<T>& instance, T& self) {
    if (instance) {
        self.engine().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    self.engine().DontDestroyOnLoad(self.gameObject());
    return true;
}
