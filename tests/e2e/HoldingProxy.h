#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

/// A loopback HTTP proxy in front of a dusk-server that can hold the record post
/// ("player_update.php") at one of two points: before the server has it, or after the server
/// has stored it but before its reply reaches the game. Every other request passes through.
class HoldingProxy {
  public:
    enum class Mode {
        /// Everything passes.
        Pass,
        /// A record post is kept from the server (and never answered).
        HoldRequest,
        /// A record post reaches the server; its reply is kept from the game.
        HoldReply,
    };

    /// A proxy on a free port of 127.0.0.1 for the server on `serverPort`.
    explicit HoldingProxy(int serverPort);
    ~HoldingProxy();
    HoldingProxy(const HoldingProxy&) = delete;
    HoldingProxy& operator=(const HoldingProxy&) = delete;

    /// The web API base URL through the proxy.
    std::string baseUrl() const {
        return "http://127.0.0.1:" + std::to_string(listenPort) + "/apis/";
    }
    /// What happens to record posts from now on.
    void setMode(Mode mode);
    /// Waits until a record post is being held (for at most `seconds`).
    bool WaitUntilHeld(double seconds);

  private:
    void AcceptLoop();
    void Serve(int client);
    void Hold();

    int serverPort;
    int listener = -1;
    int listenPort = 0;
    std::mutex lock;
    std::condition_variable changed;
    Mode mode = Mode::Pass;
    bool held = false;
    bool stopping = false;
    std::vector<int> clients;
    std::thread acceptor;
    std::vector<std::thread> workers;
};

}  // namespace e2e
