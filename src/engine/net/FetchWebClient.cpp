/*
 * Carries web requests over emscripten's fetch. Post and Get go through Start, which checks the
 * headers, gathers what the fetch points at into a heap-held Transfer and passes that along as
 * user data. The reply comes back through Answered, which settles the caller's request but leaves
 * the Transfer in the list. Poll later closes the answered fetch and frees its Transfer; Shutdown
 * empties the whole list at once.
 */
#include "engine/net/FetchWebClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/net/FormEncoding.h"

namespace engine {

namespace {

constexpr const char* FORM_TYPE = "application/x-www-form-urlencoded; charset=utf-8";

std::shared_ptr<WebRequest> FailedRequest(std::string failure) {
    auto request = std::make_shared<WebRequest>();
    request->Fail(std::move(failure));
    return request;
}

}  // namespace

struct FetchWebClient::Transfer {
    std::shared_ptr<WebRequest> request = std::make_shared<WebRequest>();
    // The fetch reads the body and the header texts from here until it is closed.
    std::string postBody;
    std::vector<std::string> headerTexts;
    std::vector<const char*> headerList;
    emscripten_fetch_t* fetch = nullptr;
    bool answered = false;
};

FetchWebClient::FetchWebClient() = default;

FetchWebClient::~FetchWebClient() {
    Shutdown();
}

std::shared_ptr<WebRequest> FetchWebClient::Post(const std::string& url, std::vector<WebField> form,
                                                 WebHeaders headers) {
    return Start("POST", url, headers, EncodeForm(form));
}

std::shared_ptr<WebRequest> FetchWebClient::Get(const std::string& url, WebHeaders headers) {
    return Start("GET", url, headers, std::nullopt);
}

std::shared_ptr<WebRequest> FetchWebClient::Start(const char* method, const std::string& url,
                                                  const WebHeaders& headers,
                                                  std::optional<std::string> postBody) {
    for (const auto& [name, value] : headers) {
        if (!IsSafeHeader(name, value)) return FailedRequest("invalid request header");
    }
    auto transfer = std::make_unique<Transfer>();
    // A form with no fields still arrives as a present, empty body, so it keeps its Content-Type;
    // a GET has no body at all.
    if (postBody) {
        transfer->postBody = std::move(*postBody);
        transfer->headerTexts = {"Content-Type", FORM_TYPE};
    }
    for (const auto& [name, value] : headers) {
        transfer->headerTexts.push_back(name);
        transfer->headerTexts.push_back(value);
    }
    // Pointers are taken once headerTexts has stopped growing: a later push_back could reallocate
    // it and leave them dangling.
    for (const std::string& text : transfer->headerTexts)
        transfer->headerList.push_back(text.c_str());
    // The list runs name, value, name, value up to a null: a POST with one header from the caller
    // makes five entries.
    transfer->headerList.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strncpy(attributes.requestMethod, method, sizeof(attributes.requestMethod) - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.userData = transfer.get();
    attributes.onsuccess = Answered;
    attributes.onerror = Answered;
    attributes.requestHeaders = transfer->headerList.data();
    // Moving the string out left the optional engaged, so this still tells a POST from a GET.
    if (postBody) {
        attributes.requestData = transfer->postBody.data();
        attributes.requestDataSize = transfer->postBody.size();
    }
    transfer->fetch = emscripten_fetch(&attributes, url.c_str());
    // Without a fetch no callback will come, so the caller gets a request that has already failed.
    if (!transfer->fetch) return FailedRequest("web request not started");
    std::shared_ptr<WebRequest> request = transfer->request;
    transfers.push_back(std::move(transfer));
    return request;
}

void FetchWebClient::Answered(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    // Abandoned by Shutdown(): its request has failed already.
    if (!transfer || transfer->answered) return;
    transfer->answered = true;
    // An HTTP error status is a reply like any other: its body goes to the caller. Status 0 is
    // the browser's word for a request that got no reply at all.
    if (fetch->status > 0 && fetch->status < 600) {
        transfer->request->Complete(
            fetch->status, std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes)));
    } else {
        transfer->request->Fail(fetch->statusText[0] != '\0'
                                    ? std::string("network error: ") + fetch->statusText
                                    : std::string("network error"));
    }
}

void FetchWebClient::Poll() {
    std::erase_if(transfers, [](const std::unique_ptr<Transfer>& transfer) {
        if (!transfer->answered) return false;
        // Closed before erase_if destroys the Transfer whose strings the fetch points at.
        emscripten_fetch_close(transfer->fetch);
        return true;
    });
}

void FetchWebClient::Shutdown() {
    // Taken out of the member first, so changes to transfers during the loop cannot disturb the
    // list it walks.
    std::vector<std::unique_ptr<Transfer>> abandoned = std::move(transfers);
    transfers.clear();
    for (const auto& transfer : abandoned) {
        // Closing an unfinished fetch runs onerror, which is Answered; the null makes that return
        // before it touches the request.
        transfer->fetch->userData = nullptr;
        if (!transfer->answered) transfer->request->Fail(SHUT_DOWN_TEXT);
        emscripten_fetch_close(transfer->fetch);
    }
}

}  // namespace engine
