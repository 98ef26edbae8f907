/*
 * Carries web requests over one libcurl multi handle. Start checks the headers, sets up an easy
 * handle inside a Transfer and adds it to the multi handle; Poll must then be called repeatedly,
 * since it moves the data and passes ended transfers to Finish. Callers share the WebRequest and
 * read the outcome there. Failures before sending also come back as an already failed request, not
 * as null.
 */
#include "engine/net/CurlWebClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "engine/net/FormEncoding.h"

namespace engine {

namespace {

// Applied to the first URL and to redirects alike, so a redirect cannot lead to a file or another
// scheme.
constexpr const char* ALLOWED_PROTOCOLS = "http,https";
constexpr const char* USER_AGENT = "DuskLanternDash";
// Probes on an idle connection, so a peer that vanished without closing is noticed even though
// a transfer has no time limit.
constexpr long KEEPALIVE_IDLE_SECONDS = 60;
constexpr long KEEPALIVE_INTERVAL_SECONDS = 15;

bool curlStarted() {
    // Once per process, before the first handle; the static makes concurrent first calls safe.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return started;
}

// libcurl may call this several times for one reply; returning fewer bytes than it passed would
// abort the transfer.
size_t appendToBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

std::shared_ptr<WebRequest> failedRequest(std::string failure) {
    auto request = std::make_shared<WebRequest>();
    request->Fail(std::move(failure));
    return request;
}

}  // namespace

// libcurl keeps raw pointers to body, errorText and postBody, so a Transfer must keep its address
// while its easy handle exists. Copying is therefore disabled, and the client holds each one
// through a unique_ptr.
struct CurlWebClient::Transfer {
    Transfer(CURLM* multi, CURL* easy) : multi(multi), easy(easy) {}
    ~Transfer() {
        // The easy handle leaves the multi handle before its cleanup, and the header list is freed
        // last because the easy handle refers to it. A transfer that failed during setup was never
        // added.
        if (added) {
            curl_multi_remove_handle(multi, easy);
        }
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURLM* multi;
    CURL* easy;
    bool added = false;
    curl_slist* headerList = nullptr;
    std::string postBody;
    std::string body;
    std::array<char, CURL_ERROR_SIZE> errorText{};
    std::shared_ptr<WebRequest> request = std::make_shared<WebRequest>();
};

CurlWebClient::CurlWebClient() {
    if (curlStarted()) {
        multi = curl_multi_init();
    }
}

CurlWebClient::~CurlWebClient() {
    // Transfers detach their easy handles from multi when destroyed, so they must go before multi
    // is cleaned up.
    Shutdown();
    if (multi != nullptr) {
        curl_multi_cleanup(multi);
    }
}

std::shared_ptr<WebRequest> CurlWebClient::Post(const std::string& url, std::vector<WebField> form,
                                                WebHeaders headers) {
    return Start(url, headers, EncodeForm(form));
}

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url, WebHeaders headers) {
    // nullopt makes a GET; a string, even an empty one, makes a POST.
    return Start(url, headers, std::nullopt);
}

std::shared_ptr<WebRequest> CurlWebClient::Start(const std::string& url, const WebHeaders& headers,
                                                 std::optional<std::string> postBody) {
    if (multi == nullptr) {
        return failedRequest("web client unavailable: libcurl could not start");
    }
    for (const auto& [name, value] : headers) {
        if (!IsSafeHeader(name, value)) {
            return failedRequest("invalid request header");
        }
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        return failedRequest("web client unavailable: no transfer handle");
    }
    auto transfer = std::make_unique<Transfer>(multi, easy);

    // An empty "Expect:" stops curl from waiting for "100 Continue" before sending a long form.
    std::vector<std::string> lines{"Expect:"};
    for (const auto& [name, value] : headers) {
        // curl drops a header written "Name:"; "Name;" is how it sends one with an empty value.
        lines.push_back(value.empty() ? name + ";" : name + ": " + value);
    }
    for (const std::string& line : lines) {
        // curl_slist_append copies the text and returns null on failure, leaving the old list as
        // it was. The separate variable keeps that list owned by the transfer, whose destructor
        // frees it.
        curl_slist* appended = curl_slist_append(transfer->headerList, line.c_str());
        if (appended == nullptr) {
            return failedRequest("web client unavailable: out of memory");
        }
        transfer->headerList = appended;
    }

    CURLcode setup = CURLE_OK;
    // The whole list of calls runs before the loop body does, so one failure does not stop the
    // later calls; the loop then keeps the first error for the message.
    for (const CURLcode result : {
             curl_easy_setopt(easy, CURLOPT_URL, url.c_str()),
             curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS),
             curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS),
             curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L),
             curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS),
             curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L),
             curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L),
             curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS),
             curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L),
             curl_easy_setopt(easy, CURLOPT_TCP_KEEPIDLE, KEEPALIVE_IDLE_SECONDS),
             curl_easy_setopt(easy, CURLOPT_TCP_KEEPINTVL, KEEPALIVE_INTERVAL_SECONDS),
             // Signals would reach the game's own handlers; name lookups run on curl's thread.
             curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L),
             // Abandoning a transfer must not wait for a name lookup still in progress.
             curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L),
             curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""),
             curl_easy_setopt(easy, CURLOPT_USERAGENT, USER_AGENT),
             curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList),
             curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText.data()),
             curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendToBody),
             curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body),
         }) {
        if (setup == CURLE_OK) {
            setup = result;
        }
    }
    if (postBody && setup == CURLE_OK) {
        // CURLOPT_POSTFIELDS stores the pointer without copying, so the text moves into the
        // transfer first and stays there as long as the handle.
        transfer->postBody = std::move(*postBody);
        // curl sends "Content-Type: application/x-www-form-urlencoded" for a body set this way.
        setup = curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(transfer->postBody.size()));
        if (setup == CURLE_OK) {
            setup = curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.data());
        }
    }
    if (setup != CURLE_OK) {
        return failedRequest(fmt::format("web request not started: {}", curl_easy_strerror(setup)));
    }
    const CURLMcode added = curl_multi_add_handle(multi, easy);
    if (added != CURLM_OK) {
        return failedRequest(
            fmt::format("web request not started: {}", curl_multi_strerror(added)));
    }
    transfer->added = true;
    std::shared_ptr<WebRequest> request = transfer->request;
    transfers.push_back(std::move(transfer));
    return request;
}

void CurlWebClient::Poll() {
    // Also covers a null multi, since Start stores no transfer without one.
    if (transfers.empty()) {
        return;
    }
    int running = 0;
    const CURLMcode performed = curl_multi_perform(multi, &running);
    if (performed != CURLM_OK) {
        // The multi handle is unusable; nothing in flight would ever finish.
        FailAll(fmt::format("web client failure: {}", curl_multi_strerror(performed)));
        return;
    }
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            // Finish removes the easy handle, after which the message is no longer valid, so
            // handle and result are passed by value and the message is not read again.
            Finish(message->easy_handle, message->data.result);
        }
    }
}

void CurlWebClient::Shutdown() {
    FailAll(SHUT_DOWN_TEXT);
}

void CurlWebClient::Finish(CURL* easy, CURLcode result) {
    const auto found =
        std::find_if(transfers.begin(), transfers.end(),
                     [easy](const auto& transfer) { return transfer->easy == easy; });
    if (found == transfers.end()) {
        return;
    }
    Transfer& transfer = **found;
    if (result == CURLE_OK) {
        // An HTTP error status is a reply like any other: its body goes to the caller.
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        transfer.request->Complete(status, std::move(transfer.body));
    } else {
        // The buffer starts zeroed, so a zero first character means libcurl wrote no detail, and
        // the general text for the result code is used.
        const bool described = transfer.errorText[0] != '\0';
        transfer.request->Fail(described ? std::string(transfer.errorText.data())
                                         : std::string(curl_easy_strerror(result)));
    }
    // Swapping with the last element makes removal cheap but does not keep the order of transfers.
    // The pop destroys the Transfer, while the WebRequest lives on with whoever shares it.
    std::swap(*found, transfers.back());
    transfers.pop_back();
}

void CurlWebClient::FailAll(const std::string& failure) {
    // Requests are marked failed before their transfers are destroyed at the end of this function.
    // With nothing in flight this does nothing, so the destructor can repeat an earlier Shutdown.
    // The multi handle stays, so Start still accepts requests afterwards.
    std::vector<std::unique_ptr<Transfer>> abandoned = std::move(transfers);
    transfers.clear();
    for (const auto& transfer : abandoned) {
        transfer->request->Fail(failure);
    }
}

}  // namespace engine
