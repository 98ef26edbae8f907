/*
 * Makes the waking hub `current`, replacing an earlier one, and forwards each call to its event's
 * `Raise`.
 */
#include "foundation/MyEvents.h"

engine::Ref<MyEvents> MyEvents::current;

void MyEvents::Awake() {
    current = this;
}

void MyEvents::IAPIntializationComplete(const std::vector<std::string>& prices) {
    onIAPIntializationComplete.Raise(prices);
}

void MyEvents::NewRunnerSelected() {
    onNewRunnerSelected.Raise();
}
