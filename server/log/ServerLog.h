#pragma once

#include <functional>
#include <string_view>

namespace dld::server {

/// The server's diagnostic log: plain text lines, to standard error unless a test captures them.
/// Lines never carry secrets, request bodies or database passwords.
class ServerLog {
  public:
    /// Receives every line written while installed.
    using Sink = std::function<void(std::string_view line)>;

    /// Writes one line.
    static void Write(std::string_view line);

    /// Sends later lines to `sink`; an empty sink restores standard error.
    static void SetSink(Sink sink);
};

}  // namespace dld::server
