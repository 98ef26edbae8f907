#include "economy/TimeManager.h"

#include "foundation/Singleton.h"
#include "online/WebApi.h"
#include "online/WebApiLists.h"

engine::Ref<TimeManager> TimeManager::sharedInstance;

void TimeManager::Awake() {
    ClaimSingleton(sharedInstance, *this);
}

void TimeManager::Start() {
    // A copy made by a later scene is on its way out: it fetches nothing.
    if (sharedInstance.get() != this) return;
    engine().log().Write("TimeManager script is Ready.");
    StartCoroutine(getTime());
}

engine::Task TimeManager::getTime() {
    engine().log().Write("connecting to php");
    auto request = online::WebApi(engine()).Get(_url);
    co_await engine::WaitForRequest{request};
    if (request->isNetworkError() || request->getStatusCode() >= 400) {
        engine().log().Write("Error");
        timeIsKnown = false;
        co_return;
    }
    engine().log().Write("got the php information");
    const std::string& reply = request->getText();
    auto slash = reply.find('/');
    if (slash != std::string::npos) {
        engine().log().Write("The date is : " + reply.substr(0, slash));
        engine().log().Write("The time is : " + reply.substr(slash + 1));
    }
    // A reply without "/", or whose date or time cannot be read, is no time to decide by.
    if (!online::ParseServerTime(reply)) {
        engine().log().Write("The server time could not be read: " + reply);
        timeIsKnown = false;
        co_return;
    }
    _timeData = reply;
    _currentDate = reply.substr(0, slash);
    _currentTime = reply.substr(slash + 1);
    timeIsKnown = true;
}

int TimeManager::getCurrentDateNow() const {
    auto parsed = online::ParseServerTime(_timeData);
    return parsed ? static_cast<int>(parsed->date) : 0;
}
