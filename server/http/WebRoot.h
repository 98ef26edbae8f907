#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dld::server {

/// One request for a file of the game's page, as the web root sees it.
struct WebRequest {
    std::string_view method;
    /// The request target as it arrived, query included.
    std::string_view target;
    std::string_view acceptEncoding;
    std::string_view ifNoneMatch;
};

/// One reply of the web root: status, header fields and body. The body of a file is shared with
/// the web root, which keeps it for the server's life.
struct WebReply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::shared_ptr<const std::string> body;
};

/// The game's page (its HTML, script, WebAssembly, fonts) served beside the web API, read once into
/// memory at start-up so that no request waits for the disk. Only the regular files found inside
/// the folder at start are ever served: a name that leads outside it (through "..", an encoded
/// separator or a symlink) is simply not among them. Safe to call from many threads at once.
class WebRoot {
  public:
    /// Reads every file under `folder` (not following symlinked folders, leaving out names that
    /// begin with "." and symlinks whose target lies outside); nothing, with `error` set, when the
    /// folder cannot be read or holds more than the memory limit.
    static std::unique_ptr<WebRoot> Load(const std::string& folder, std::string& error);

    /// Answers a GET or HEAD for a file: 200 with the file (gzip when the client takes it and it
    /// is smaller), 304 when the client's copy is current, 404 for anything that is not a file of
    /// the page, 405 for other methods.
    WebReply Answer(const WebRequest& request) const;

    /// Returns the file name a request target asks for ("index.html" for "/" and for a folder),
    /// or nothing when the target holds a dot segment, an encoded "/" or "\", a control character
    /// or a broken escape.
    static std::optional<std::string> FileName(std::string_view target);

    /// Describes what was loaded, for the start-up log.
    std::string Describe() const;

  private:
    struct File {
        std::string contentType;
        std::string cacheControl;
        std::shared_ptr<const std::string> plain;
        std::shared_ptr<const std::string> gzip;
        std::string etag;
        std::string gzipEtag;
    };

    static File Prepare(const std::string& name, std::string content);

    std::string folder;
    std::unordered_map<std::string, File> files;
    std::size_t plainBytes = 0;
    std::size_t servedBytes = 0;
};

}  // namespace dld::server
