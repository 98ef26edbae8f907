/*
 * Sends the record, waits for the reply without blocking, and ends in exactly one of the two
 * callbacks.
 */
#include "frontend/RecordPost.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WebRequest.h"
#include "online/WebApi.h"

// `post` is copied into the task but its two string references still name the caller's strings,
// which must outlive it.
engine::Task PostMenuRecord(engine::Engine& engine, MenuRecordPost post,
                            std::function<void()> saved,
                            std::function<void(const char* message)> failed) {
    online::WebApi api(engine);
    auto request = api.PostRecord(api.BaseUrl());
    co_await engine::WaitForRequest{request};
    const online::ReplyKind kind = api.Keep(*request, post.responseText, post.errorMessage);
    if (kind == online::ReplyKind::Success) {
        saved();
        co_return;
    }
    const bool networkDown = kind == online::ReplyKind::NetworkFailure;
    if (networkDown) engine.log().Tell("Network error" + post.errorMessage);
    // Any failure other than a network one gets `refusedText`.
    failed(networkDown ? post.networkErrorText : post.refusedText);
}
