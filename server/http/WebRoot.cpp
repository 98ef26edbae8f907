/*
 * Reads a folder of static files into memory once and answers requests from that map without
 * touching the disk. Load walks the folder and hands each accepted file to Prepare, which settles
 * its type, cache rule, entity tag and optional gzip copy. Answer turns the request target into a
 * map key with FileName, picks the plain or gzip variant, then decides between 304 and 200. The
 * map is complete before Load returns it and Answer is const, so requests read it without a lock.
 * Keys are paths relative to the root with "/" between parts, the form FileName must also produce.
 */
#include "server/http/WebRoot.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "server/http/FieldText.h"
#include "server/log/ServerLog.h"

namespace dld::server {
namespace {

namespace fs = std::filesystem;

// The whole page lives in memory; a folder far larger than any build of the game is a mistake.
constexpr std::size_t MEMORY_LIMIT = 512u << 20;
// A file compressed by less than this share is sent as it is.
constexpr double GZIP_WORTH_IT = 0.9;
constexpr std::string_view DEFAULT_TYPE = "application/octet-stream";
// The page itself is asked again each time (an unchanged one costs a 304); a file whose name
// carries a hash of its content never changes under that name.
constexpr std::string_view REVALIDATE = "no-cache";
constexpr std::string_view IMMUTABLE = "public, max-age=31536000, immutable";

// The extension is written in lower case with its dot, since TypeOf lowers a name's extension
// before comparing. Formats that are already compressed are marked false, which spares them a gzip
// attempt.
struct FileType {
    std::string_view extension;
    std::string_view contentType;
    bool compressible;
};

constexpr std::array<FileType, 22> FILE_TYPES{{
    {".html", "text/html; charset=utf-8", true},
    {".js", "text/javascript; charset=utf-8", true},
    {".mjs", "text/javascript; charset=utf-8", true},
    {".wasm", "application/wasm", true},
    {".json", "application/json", true},
    {".map", "application/json", true},
    {".css", "text/css; charset=utf-8", true},
    {".txt", "text/plain; charset=utf-8", true},
    {".svg", "image/svg+xml", true},
    {".png", "image/png", false},
    {".jpg", "image/jpeg", false},
    {".jpeg", "image/jpeg", false},
    {".webp", "image/webp", false},
    {".ico", "image/x-icon", true},
    {".ttf", "font/ttf", true},
    {".otf", "font/otf", true},
    {".woff", "font/woff", false},
    {".woff2", "font/woff2", false},
    {".wav", "audio/wav", true},
    {".ogg", "audio/ogg", false},
    {".mp3", "audio/mpeg", false},
    {".data", "application/octet-stream", true},
}};

// Returns a pointer into the static table, or null when the name has no dot or an unlisted
// extension. The last dot decides, so "app.3f9a0c21.JS" is looked up as ".js".
const FileType* TypeOf(std::string_view name) {
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return nullptr;
    }
    std::string extension(name.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto found = std::find_if(FILE_TYPES.begin(), FILE_TYPES.end(),
                              [&](const FileType& type) { return type.extension == extension; });
    return found == FILE_TYPES.end() ? nullptr : &*found;
}

// "index.3f9a0c21.wasm": a part of the name, after its first, of 8 or more hex digits.
bool HasContentHash(std::string_view name) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    auto base = name.substr(name.rfind('/') + 1);
    auto stem = base.substr(0, base.rfind('.'));
    // Starting at the first dot leaves the leading part out: "deadbeef.js" has no hash, while
    // "index.3f9a0c21.wasm" yields the part "3f9a0c21".
    for (auto dot = stem.find('.'); dot != std::string_view::npos;) {
        auto next = stem.find('.', dot + 1);
        auto part = stem.substr(dot + 1, next == std::string_view::npos ? next : next - dot - 1);
        if (part.size() >= 8 && std::all_of(part.begin(), part.end(), [](unsigned char c) {
                return std::isxdigit(c) != 0;
            })) {
            return true;
        }
        dot = next;
    }
    return false;
}

// Returns an empty string on failure. That cannot be mistaken for a result, because gzip output
// has a header and trailer even for empty input.
std::string Gzip(const std::string& plain) {
    z_stream stream{};
    // 15 window bits plus 16: a gzip wrapper rather than a bare zlib one.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return {};
    }
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete;
    // the buffer is cut to the bytes really written afterwards.
    std::string packed(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return done ? packed : std::string{};
}

// Returns the first 16 bytes of the SHA-256 as 32 hex digits. The tag depends on the content
// alone, so clients' copies of unchanged files stay current across a restart.
std::string ContentTag(const std::string& content) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> hash{};
    unsigned length = 0;
    EVP_Digest(content.data(), content.size(), hash.data(), &length, EVP_sha256(), nullptr);
    std::string tag;
    for (unsigned i = 0; i < 16 && i < length; ++i) {
        tag += fmt::format("{:02x}", hash[i]);
    }
    return tag;
}

// Calls `each` with every comma-separated item of a header field, trimmed.
template <typename Each>
void ForEachItem(std::string_view field, Each each) {
    while (!field.empty()) {
        auto comma = field.find(',');
        each(TrimBlanks(field.substr(0, comma)));
        field = comma == std::string_view::npos ? std::string_view{} : field.substr(comma + 1);
    }
}

bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "gzip", "gzip;q=0.5" or "*" take gzip; "gzip;q=0" refuses it.
bool TakesGzip(std::string_view acceptEncoding) {
    bool takes = false;
    ForEachItem(acceptEncoding, [&](std::string_view item) {
        auto semicolon = item.find(';');
        auto coding = TrimBlanks(item.substr(0, semicolon));
        if (!IEquals(coding, "gzip") && !IEquals(coding, "x-gzip") && coding != "*") {
            return;
        }
        bool refused = false;
        if (semicolon != std::string_view::npos) {
            auto parameter = TrimBlanks(item.substr(semicolon + 1));
            if (parameter.size() > 2 && (parameter[0] == 'q' || parameter[0] == 'Q') &&
                parameter[1] == '=') {
                auto value = parameter.substr(2);
                // A weight made only of zeros and a dot is zero: "0" and "0.000" refuse, while the
                // 5 in "0.5" makes it acceptable.
                refused = std::all_of(value.begin(), value.end(),
                                      [](char c) { return c == '0' || c == '.'; });
            }
        }
        takes = takes || !refused;
    });
    return takes;
}

bool Matches(std::string_view ifNoneMatch, std::string_view etag) {
    bool matches = false;
    ForEachItem(ifNoneMatch, [&](std::string_view item) {
        // A weak tag matches its strong form, so W/"ab" equals "ab". The quotes are part of the
        // comparison, as the stored tags include them.
        if (item.starts_with("W/")) {
            item.remove_prefix(2);
        }
        matches = matches || item == "*" || item == etag;
    });
    return matches;
}

WebReply TextReply(int status, std::string text) {
    return {status,
            {{"Content-Type", "text/plain; charset=utf-8"}},
            std::make_shared<const std::string>(std::move(text))};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

bool ReadWhole(const fs::path& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of a file does not set bad(), so an empty file succeeds; is_open() catches
    // one that could not be opened.
    return !in.bad() && in.is_open();
}

// Compares path components rather than text: from /srv/web, the path /srv/web2/a becomes ../web2/a
// and is refused, though it shares the prefix. Both paths must already be canonical, or a symlink
// could hide where they lead.
bool IsInside(const fs::path& root, const fs::path& path) {
    auto relative = path.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::unique_ptr<WebRoot> WebRoot::Load(const std::string& folder, std::string& error) {
    std::error_code failure;
    auto root = fs::canonical(folder, failure);
    if (failure || !fs::is_directory(root, failure)) {
        error = fmt::format("the web root {} is not a folder", folder);
        return nullptr;
    }
    std::unique_ptr<WebRoot> web(new WebRoot());
    web->folder = root.string();
    fs::recursive_directory_iterator it(root, failure), end;
    for (; !failure && it != end; it.increment(failure)) {
        const auto& entry = *it;
        auto name = entry.path().lexically_relative(root).generic_string();
        if (entry.path().filename().string().starts_with('.')) {
            // A hidden folder must not be entered, because the name test sees only the last
            // component: "config" inside ".git" would pass it.
            it.disable_recursion_pending();
            continue;
        }
        std::error_code notFile;
        // This follows symlinks, so a link to a file goes on to the check of its target. A folder
        // is skipped as an entry, but the iterator still descends into it.
        if (!entry.is_regular_file(notFile)) {
            continue;
        }
        auto target = fs::canonical(entry.path(), notFile);
        if (notFile || !IsInside(root, target)) {
            ServerLog::Write(fmt::format(
                "dusk-server: web root: {} is left out: it leads outside {}", name, web->folder));
            continue;
        }
        std::string content;
        if (!ReadWhole(target, content)) {
            error = fmt::format("cannot read {} in the web root {}", name, web->folder);
            return nullptr;
        }
        web->plainBytes += content.size();
        // The limit covers the sum of all files so far. It also keeps each one small enough for
        // zlib's 32-bit input count in Gzip.
        if (web->plainBytes > MEMORY_LIMIT) {
            error = fmt::format("the web root {} holds more than {} MiB", web->folder,
                                MEMORY_LIMIT >> 20);
            return nullptr;
        }
        auto file = Prepare(name, std::move(content));
        // Counts what a client that takes gzip would receive; it has to run before the file is
        // moved into the map.
        web->servedBytes += (file.gzip ? file.gzip : file.plain)->size();
        web->files.emplace(std::move(name), std::move(file));
    }
    // A failed step ends the loop like a normal finish, so this check keeps a partly read folder
    // from being served.
    if (failure) {
        error = fmt::format("cannot read the web root {}: {}", web->folder, failure.message());
        return nullptr;
    }
    return web;
}

WebRoot::File WebRoot::Prepare(const std::string& name, std::string content) {
    const auto* type = TypeOf(name);
    File file;
    file.contentType = type ? type->contentType : DEFAULT_TYPE;
    // HTML stays under revalidation even with a hash in its name.
    file.cacheControl = HasContentHash(name) && !name.ends_with(".html") ? IMMUTABLE : REVALIDATE;
    file.etag = "\"" + ContentTag(content) + "\"";
    if (type && type->compressible) {
        auto packed = Gzip(content);
        // Of 1000 plain bytes, a copy of 899 is kept and one of 950 is dropped. A null gzip
        // pointer then tells Answer that only the plain form exists.
        if (!packed.empty() && static_cast<double>(packed.size()) <
                                   GZIP_WORTH_IT * static_cast<double>(content.size())) {
            // The two variants differ in bytes and need different tags. The suffix goes inside the
            // closing quote: "ab" becomes "ab-gzip".
            file.gzipEtag = file.etag.substr(0, file.etag.size() - 1) + "-gzip\"";
            file.gzip = std::make_shared<const std::string>(std::move(packed));
        }
    }
    // The content is moved last, since the tag and the compression above still read it.
    file.plain = std::make_shared<const std::string>(std::move(content));
    return file;
}

std::optional<std::string> WebRoot::FileName(std::string_view target) {
    // The query is cut before decoding, so an encoded "%3F" remains part of the file name.
    target = target.substr(0, target.find_first_of("?#"));
    if (!target.starts_with('/')) {
        return std::nullopt;
    }
    std::string decoded;
    for (std::size_t i = 0; i < target.size(); ++i) {
        auto c = static_cast<unsigned char>(target[i]);
        if (c == '%') {
            // An escape needs two more characters: "/a%4" is refused here without reading past the
            // end.
            int high = i + 2 < target.size() ? HexValue(target[i + 1]) : -1;
            int low = high >= 0 ? HexValue(target[i + 2]) : -1;
            if (low < 0) {
                return std::nullopt;
            }
            c = static_cast<unsigned char>(high * 16 + low);
            // An encoded separator would be a second way to name a folder.
            if (c == '/') {
                return std::nullopt;
            }
            i += 2;
        }
        if (c == '\\' || IsControl(c)) {
            return std::nullopt;
        }
        decoded += static_cast<char>(c);
    }
    // Segments are checked after decoding, so "%2e%2e" is seen as ".." and refused. Decoding
    // happens once: "%252e" stays the literal text "%2e".
    std::string name;
    std::string_view rest = std::string_view(decoded).substr(1);
    while (!rest.empty()) {
        auto slash = rest.find('/');
        auto segment = rest.substr(0, slash);
        // "." and ".." and hidden files alike; an empty segment ("//") names nothing.
        if (segment.empty() || segment.front() == '.') {
            return std::nullopt;
        }
        name.append(segment);
        if (slash == std::string_view::npos) {
            return name;
        }
        name += '/';
        rest.remove_prefix(slash + 1);
    }
    // Reached when the target ends in "/": "/" gives "index.html" and "/fonts/" gives
    // "fonts/index.html", whereas "/fonts" returned "fonts" above.
    return name + "index.html";
}

WebReply WebRoot::Answer(const WebRequest& request) const {
    if (request.method != "GET" && request.method != "HEAD") {
        auto reply = TextReply(405, "Error: method not allowed");
        reply.headers.emplace_back("Allow", "GET, HEAD");
        return reply;
    }
    auto name = FileName(request.target);
    // A malformed target and an unknown name get the same 404.
    auto found = name ? files.find(*name) : files.end();
    if (found == files.end()) {
        return TextReply(404, "Error: no such file");
    }
    const auto& file = found->second;
    bool gzip = file.gzip && TakesGzip(request.acceptEncoding);
    // The tag must belong to the variant chosen for this request, or a client holding the other
    // encoding would be told its copy is current.
    const auto& etag = gzip ? file.gzipEtag : file.etag;
    WebReply reply;
    reply.headers = {{"ETag", etag}, {"Cache-Control", file.cacheControl}};
    // Sent with plain and 304 replies too, since a shared cache must know that Accept-Encoding
    // decides which variant is returned.
    if (file.gzip) {
        reply.headers.emplace_back("Vary", "Accept-Encoding");
    }
    if (Matches(request.ifNoneMatch, etag)) {
        reply.status = 304;
        // The body pointer stays null in a 304, so a caller has to check it before use.
        return reply;
    }
    reply.headers.emplace_back("Content-Type", file.contentType);
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
    if (gzip) {
        reply.headers.emplace_back("Content-Encoding", "gzip");
    }
    // Shares the stored bytes instead of copying them. HEAD gets the body as well; nothing here
    // drops it.
    reply.body = gzip ? file.gzip : file.plain;
    return reply;
}

std::string WebRoot::Describe() const {
    // Sizes round up, so a single byte shows as 1 KiB and 1025 bytes as 2 KiB.
    return fmt::format("{} files of the game's page from {} ({} KiB, {} KiB as sent with gzip)",
                       files.size(), folder, (plainBytes + 1023) / 1024,
                       (servedBytes + 1023) / 1024);
}

}  // namespace dld::server
