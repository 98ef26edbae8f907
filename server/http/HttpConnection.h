#pragma once

#include <atomic>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "server/http/ApiRoutes.h"
#include "server/http/HttpShared.h"
#include "server/log/ServerLog.h"

namespace dld::server {

/// A plain TCP client stream with deadlines, on its connection's I/O thread.
using TcpStream = boost::beast::basic_stream<boost::asio::ip::tcp, ConnectionExecutor>;

/// One client connection over `Stream` (plain TCP or TLS over TCP): reads one request at a time
/// within the head, body and idle deadlines, refuses what breaks a limit, hands a complete request
/// to the routes and writes the reply that comes back from whichever thread finished it. Pipelined
/// requests wait in the read buffer for their turn.
template <typename Stream>
class HttpConnection : public std::enable_shared_from_this<HttpConnection<Stream>> {
  public:
    static constexpr bool SECURE = !std::is_same_v<Stream, TcpStream>;

    /// Takes over an accepted socket.
    template <typename... TlsContext>
    HttpConnection(HttpShared& shared, ConnectionSocket socket, TlsContext&... tls)
        : shared(shared), stream(std::move(socket), tls...) {
        ++shared.openConnections;
    }

    ~HttpConnection() {
        {
            std::lock_guard lock(shared.connectionsMutex);
            shared.closeIfIdle.erase(this);
        }
        --shared.openConnections;
    }

    /// Starts serving the connection (after the TLS handshake, for HTTPS).
    void Start() {
        {
            std::weak_ptr<HttpConnection> weak = this->shared_from_this();
            std::lock_guard lock(shared.connectionsMutex);
            shared.closeIfIdle[this] = [weak] {
                if (auto self = weak.lock()) {
                    boost::asio::post(self->stream.get_executor(), [self] { self->CloseIfIdle(); });
                }
            };
        }
        try {
            peer = Tcp().socket().remote_endpoint().address();
        } catch (const boost::system::system_error&) {
            return;  // the client left before we looked
        }
        if constexpr (SECURE) {
            Tcp().expires_after(shared.options.headTimeout);
            stream.async_handshake(boost::asio::ssl::stream_base::server,
                                   [self = this->shared_from_this()](boost::beast::error_code ec) {
                                       if (!ec) {
                                           self->AwaitRequest();
                                       }
                                   });
        } else {
            AwaitRequest();
        }
    }

  private:
    enum class Phase { Waiting, Reading, Handling, Writing };
    using Error = boost::beast::error_code;
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    TcpStream& Tcp() { return boost::beast::get_lowest_layer(stream); }

    void CloseIfIdle() {
        if (phase == Phase::Waiting || phase == Phase::Reading) {
            Tcp().cancel();
        }
    }

    // Waits for the first byte of the next request under the idle deadline; a pipelined request
    // already in the buffer starts at once.
    void AwaitRequest() {
        phase = Phase::Waiting;
        if (shared.stopping) {
            return Close();
        }
        if (buffer.size() > 0) {
            return ReadHead();
        }
        Tcp().expires_after(shared.options.idleTimeout);
        stream.async_read_some(buffer.prepare(READ_CHUNK),
                               [self = this->shared_from_this()](Error ec, std::size_t bytes) {
                                   if (ec) {
                                       return;
                                   }
                                   self->buffer.commit(bytes);
                                   self->ReadHead();
                               });
    }

    // The head must be complete within its deadline from its first byte, however slowly it drips.
    void ReadHead() {
        phase = Phase::Reading;
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(shared.options.headerLimit));
        parser->body_limit(shared.options.bodyLimit);
        Tcp().expires_after(shared.options.headTimeout);
        boost::beast::http::async_read_header(
            stream, buffer, *parser,
            [self = this->shared_from_this()](Error ec, std::size_t) { self->OnHead(ec); });
    }

    void OnHead(Error ec) {
        namespace http = boost::beast::http;
        if (ec) {
            return RefuseRead(ec);
        }
        const auto& head = parser->get();
        std::size_t fields = 0;
        for (auto it = head.begin(); it != head.end(); ++it) {
            ++fields;
        }
        if (fields > shared.options.headerFieldLimit) {
            return Refuse(431, "too many header fields");
        }
        if (head.count(http::field::authorization) > 1) {
            return Refuse(400, "bad request: more than one Authorization header");
        }
        if (parser->is_done()) {
            return Handle();
        }
        if (boost::beast::iequals(head[http::field::expect], "100-continue")) {
            // The length was checked against the limit with the head, so the client may send.
            continueReply.emplace(http::status::continue_, head.version());
            phase = Phase::Writing;
            return http::async_write(stream, *continueReply,
                                     [self = this->shared_from_this()](Error ec, std::size_t) {
                                         if (!ec) {
                                             self->ReadBody();
                                         }
                                     });
        }
        ReadBody();
    }

    void ReadBody() {
        phase = Phase::Reading;
        Tcp().expires_after(shared.options.bodyTimeout);
        boost::beast::http::async_read(stream, buffer, *parser,
                                       [self = this->shared_from_this()](Error ec, std::size_t) {
                                           if (ec) {
                                               return self->RefuseRead(ec);
                                           }
                                           self->Handle();
                                       });
    }

    // A broken limit gets its status; a timed-out, closed or garbled connection just ends.
    void RefuseRead(Error ec) {
        namespace http = boost::beast::http;
        if (ec == http::error::header_limit) {
            return Refuse(431, "request header fields too large");
        }
        if (ec == http::error::body_limit) {
            return Refuse(413, "request body too large");
        }
        if (ec == boost::beast::error::timeout || ec == http::error::end_of_stream ||
            ec == boost::asio::error::operation_aborted || ec == boost::asio::error::eof ||
            ec == boost::asio::error::connection_reset) {
            return;
        }
        if (ec.category() == http::make_error_code(http::error::bad_target).category()) {
            return Refuse(400, "bad request: malformed HTTP");
        }
    }

    void Refuse(int status, std::string_view text) {
        ApiReply reply{status, "Error: " + std::string(text), {}};
        keepAlive = false;
        Write(std::move(reply), parser ? parser->get().version() : 11, false);
    }

    // The request goes to a database thread; the connection reads nothing more until its reply is
    // written.
    void Handle() {
        namespace http = boost::beast::http;
        phase = Phase::Handling;
        Tcp().expires_never();
        message = parser->release();
        parser.reset();
        keepAlive = message.keep_alive();
        auto target = std::string_view(message.target());
        request.method = std::string_view(message.method_string());
        request.path = target.substr(0, target.find('?'));
        request.contentType = std::string_view(message[http::field::content_type]);
        request.authorization = std::string_view(message[http::field::authorization]);
        request.body = message.body();
        bool headOnly = message.method() == http::verb::head;
        if (shared.webRoot && !ApiRoutes::Serves(request.path)) {
            return WriteFile(shared.webRoot->Answer({request.method, target,
                                                     message[http::field::accept_encoding],
                                                     message[http::field::if_none_match]}),
                             message.version(), headOnly);
        }
        clientAddress = shared.clientAddress.Resolve(peer, message["X-Forwarded-For"]);
        request.clientAddress = clientAddress;
        ++requestNumber;
        ++shared.requestsInFlight;
        try {
            shared.routes.Answer(request, ReplyTo(requestNumber), toDatabase);
        } catch (const std::exception& failure) {
            Fail(failure, requestNumber);
        }
    }

    // The reply comes back to this connection's I/O thread from whichever thread finished the
    // request. Only the first reply to the request in hand counts, so a request that failed after
    // handing on its reply cannot answer twice, nor answer the request after it.
    ReplySink ReplyTo(std::uint64_t number) {
        return [self = this->shared_from_this(), number](ApiReply reply) mutable {
            auto unanswered = number - 1;
            if (!self->answeredRequest.compare_exchange_strong(unanswered, number)) {
                return;
            }
            auto& shared = self->shared;
            auto loop = self->stream.get_executor();
            boost::asio::dispatch(
                loop, [self = std::move(self), reply = std::move(reply)]() mutable {
                    bool head = self->message.method() == boost::beast::http::verb::head;
                    self->Write(std::move(reply), self->message.version(), head);
                });
            // Last: a stop waits for this before the routes and the store go.
            --shared.requestsInFlight;
        };
    }

    // The routes call this only while they answer on the connection's I/O thread, so the runner
    // made once per connection holds a plain pointer; the work it posts holds the connection.
    void SendToDatabase(std::function<void()> work) {
        boost::asio::post(shared.database, [self = this->shared_from_this(), number = requestNumber,
                                            work = std::move(work)] {
            try {
                work();
            } catch (const std::exception& failure) {
                self->Fail(failure, number);
            }
        });
    }

    void Fail(const std::exception& failure, std::uint64_t number) {
        ServerLog::Write(std::string("dusk-server: a request failed: ") + failure.what());
        ReplyTo(number)({500, "Error: internal failure, try again later", {}});
    }

    void Write(ApiReply apiReply, unsigned version, bool headOnly) {
        namespace http = boost::beast::http;
        phase = Phase::Writing;
        keepAlive = keepAlive && !shared.stopping;
        reply = {};
        reply.version(version);
        reply.result(static_cast<unsigned>(apiReply.status));
        reply.set(http::field::content_type, "text/plain; charset=utf-8");
        if (!apiReply.allow.empty()) {
            reply.set(http::field::allow, apiReply.allow);
        }
        reply.keep_alive(keepAlive);
        reply.content_length(apiReply.body.size());
        if (!headOnly) {
            reply.body() = std::move(apiReply.body);
        }
        Send(reply, shared.options.bodyTimeout);
    }

    // A file of the game's page: its body stays in the web root's memory, shared by every
    // connection that sends it.
    void WriteFile(WebReply webReply, unsigned version, bool headOnly) {
        phase = Phase::Writing;
        keepAlive = keepAlive && !shared.stopping;
        fileBody = std::move(webReply.body);
        fileReply = {};
        fileReply.version(version);
        fileReply.result(static_cast<unsigned>(webReply.status));
        for (const auto& [name, value] : webReply.headers) {
            fileReply.set(name, value);
        }
        fileReply.keep_alive(keepAlive);
        auto deadline = shared.options.bodyTimeout;
        if (fileBody) {
            fileReply.content_length(fileBody->size());
            if (!headOnly) {
                fileReply.body() = {fileBody->data(), fileBody->size()};
                // A large file takes a while on a slow line; a client that reads slower than this
                // still cannot hold the connection for long.
                deadline += std::chrono::seconds(fileBody->size() / SLOWEST_DOWNLOAD);
            }
        }
        Send(fileReply, deadline);
    }

    template <typename Message>
    void Send(Message& message, std::chrono::milliseconds deadline) {
        Tcp().expires_after(deadline);
        boost::beast::http::async_write(stream, message,
                                        [self = this->shared_from_this()](Error ec, std::size_t) {
                                            if (ec) {
                                                return;
                                            }
                                            if (!self->keepAlive) {
                                                return self->Close();
                                            }
                                            self->AwaitRequest();
                                        });
    }

    void Close() {
        if constexpr (SECURE) {
            Tcp().expires_after(LINGER);
            stream.async_shutdown([self = this->shared_from_this()](Error) {});
        } else {
            Error ignored;
            Tcp().socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
            Tcp().expires_after(LINGER);
            Drain();
        }
    }

    // Reads what the client still sends after a refusal, for a moment, so that closing a socket
    // with unread bytes does not reset the connection before the client has read the reply.
    void Drain() {
        buffer.clear();
        stream.async_read_some(buffer.prepare(READ_CHUNK),
                               [self = this->shared_from_this()](Error ec, std::size_t bytes) {
                                   self->drained += bytes;
                                   if (!ec && self->drained < DRAIN_LIMIT) {
                                       self->Drain();
                                   }
                               });
    }

    static constexpr std::size_t READ_CHUNK = 4096;
    static constexpr std::size_t DRAIN_LIMIT = 1 << 20;
    static constexpr std::chrono::seconds LINGER{1};
    // Bytes per second.
    static constexpr std::size_t SLOWEST_DOWNLOAD = 32 * 1024;

    HttpShared& shared;
    Stream stream;
    boost::beast::flat_buffer buffer;
    std::optional<Parser> parser;
    std::optional<boost::beast::http::response<boost::beast::http::empty_body>> continueReply;
    boost::beast::http::request<boost::beast::http::string_body> message;
    boost::beast::http::response<boost::beast::http::string_body> reply;
    boost::beast::http::response<boost::beast::http::span_body<const char>> fileReply;
    std::shared_ptr<const std::string> fileBody;
    ApiRequest request;
    std::string clientAddress;
    boost::asio::ip::address peer;
    Phase phase = Phase::Waiting;
    bool keepAlive = true;
    // The number of the request in hand, and of the last one answered (set from the thread that
    // finished it).
    std::uint64_t requestNumber = 0;
    std::atomic<std::uint64_t> answeredRequest{0};
    DatabaseRunner toDatabase{
        [this](std::function<void()> work) { SendToDatabase(std::move(work)); }};
    std::size_t drained = 0;
};

}  // namespace dld::server
