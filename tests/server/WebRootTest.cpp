/*
 * Checks how the HTTP server hands out the files of a web root folder, by sending raw requests
 * over a socket and picking the replies apart. Before each test the fixture writes a small site, a
 * folder beside it and some symlinks, then starts a server on that site. Fetch sends the request
 * text, reads until the connection closes and passes the bytes to ParseReply. Expected bodies come
 * mostly from the strings the site was written with. The site must be on disk before the server
 * starts, because later changes to it are expected to go unseen.
 */
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "ServerTestSupport.h"

namespace dld::server::test {
namespace {

namespace fs = std::filesystem;

// Content of the file outside the web root. Reply bodies are searched for it, so a leak shows even
// under a 404 status.
constexpr std::string_view OUTSIDE_TEXT = "the-server-must-never-send-this";

// One reply read off the wire: header names in lower case.
struct WireReply {
    int status = 0;
    std::map<std::string, std::string> headers;
    std::string body;
    bool complete = false;
};

// Splits a raw reply at the first blank line. Without that blank line only the status is filled in
// and `complete` stays false. A header sent twice keeps its last value.
WireReply ParseReply(const std::string& raw) {
    WireReply reply;
    reply.status = StatusOf(raw);
    auto headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        return reply;
    }
    // Skips the status line. With no headers at all, this lands two bytes past headEnd and the
    // loop does not run; otherwise the last header's line end is headEnd itself, so `end` is
    // always found.
    std::size_t line = raw.find("\r\n") + 2;
    while (line < headEnd) {
        auto end = raw.find("\r\n", line);
        auto field = raw.substr(line, end - line);
        auto colon = field.find(':');
        auto name = field.substr(0, colon);
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which a plain char above 0x7F can be.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        auto value = field.substr(colon + 1);
        // For an empty or all-blank value the search gives npos, and the erase then leaves an
        // empty string.
        value.erase(0, value.find_first_not_of(' '));
        reply.headers[name] = value;
        line = end + 2;
    }
    reply.body = raw.substr(headEnd + 4);
    auto length = reply.headers.find("content-length");
    // An empty body passes whatever length is announced, since replies to HEAD carry a
    // Content-Length without the bytes.
    reply.complete = length == reply.headers.end() ||
                     reply.body.size() == std::stoul(length->second) || reply.body.empty();
    return reply;
}

// Unpacks in a single inflate call into a 1 MiB buffer. Anything that does not reach the end of
// its stream in that call, be it damaged, cut short or too large, yields the marker text, which
// then fails the caller's comparison.
std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    // 15 is the largest window; adding 16 makes zlib accept only the gzip wrapper, so a bare zlib
    // stream is rejected.
    inflateInit2(&stream, 15 + 16);
    std::string plain(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(plain.data());
    stream.avail_out = static_cast<uInt>(plain.size());
    bool done = inflate(&stream, Z_FINISH) == Z_STREAM_END;
    // Cuts off the unused zero bytes of the buffer; the wasm file is itself mostly zeros, so only
    // the length tells content from filler.
    plain.resize(stream.total_out);
    inflateEnd(&stream);
    return done ? plain : "(not gzip)";
}

void WriteFile(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // whole before the next step. The view's length is used, so zero bytes are written too.
    std::ofstream(path, std::ios::binary) << content;
}

// A page like the browser build's, beside a folder outside it that symlinks reach for.
class WebRootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeDatabaseOrFail(Backend::Sqlite, database);
        store = database->OpenStore();
        ASSERT_TRUE(store);
        auto base = fs::path(database->getFolder());
        root = base / "web";
        auto outside = base / "outside";
        WriteFile(outside / "secret.txt", OUTSIDE_TEXT);
        WriteFile(root / "index.html", "<!doctype html><title>Dusk Lantern Dash</title>" +
                                           std::string(400, ' ') + "<canvas></canvas>");
        // 16 + 4000 + 1 = 4017 bytes, nearly all one repeated character, so gzip has plenty to
        // gain.
        script = "var Module = {};" + std::string(4000, ';') + "\n";
        WriteFile(root / "index.js", script);
        // The explicit length 8 is needed: the literal starts with a zero byte, and without a
        // length the string would be empty. The file comes to 20008 bytes.
        wasm = std::string("\0asm\1\0\0\0", 8) + std::string(20000, '\0');
        WriteFile(root / "index.wasm", wasm);
        WriteFile(root / "index.3f9a0c21.js", script);
        WriteFile(root / "fonts" / "ui.ttf", std::string(3000, 'f'));
        WriteFile(root / "icon.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(500, 'p'));
        WriteFile(root / "settings.json", "{\"lanes\": 3}");
        WriteFile(root / "help" / "index.html", "<p>how to play</p>");
        WriteFile(root / ".hidden", "hidden");
        WriteFile(root / ".git" / "config", "hidden");
        // Three links lead out of the root: an absolute one, a relative one (resolved from the
        // root folder) and one to a whole folder. The fourth, alias.js, stays inside and is
        // expected to be served.
        fs::create_symlink(outside / "secret.txt", root / "leak.txt");
        fs::create_symlink("../outside/secret.txt", root / "relative-leak.txt");
        fs::create_symlink(outside, root / "leakdir");
        fs::create_symlink("index.js", root / "alias.js");
        StartServer(root.string());
    }

    void StartServer(std::string webRoot) {
        HttpOptions options;
        options.webRoot = std::move(webRoot);
        server = std::make_unique<TestServer>(*store, ApiOptions{}, WeekCalendar{}, options);
    }

    // Sends one request as written, byte for byte, and reads the whole reply.
    WireReply Fetch(std::string_view target, std::string_view fields = {},
                    std::string_view method = "GET") {
        // A raw socket is used because an ordinary HTTP client may resolve ".." or re-encode the
        // target before sending it.
        RawConnection connection(server->http.getPort());
        // An ASSERT cannot stand here, as it returns void and this method returns a reply.
        EXPECT_TRUE(connection.IsOpen());
        // "Connection: close" makes the server end the connection, which is what the read below
        // waits for. Each line in `fields` must bring its own CRLF, because the last one added
        // here ends the head.
        connection.Send(std::string(method) + " " + std::string(target) +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                        std::string(fields) + "\r\n");
        return ParseReply(connection.ReadUntilClosed(std::chrono::seconds(20)));
    }

    // Members are destroyed in reverse order, so the server goes before the store it was given,
    // and the store before its database. Keep this order.
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<Store> store;
    std::unique_ptr<TestServer> server;
    fs::path root;
    std::string script;
    std::string wasm;
};

TEST_F(WebRootTest, ServesThePagesFilesWithTheirTypes) {
    struct Case {
        const char* target;
        const char* contentType;
    };
    // Besides plain files this covers a folder with a trailing slash (its index.html is sent), a
    // link that stays inside the root, and a query that must not count as part of the file name.
    std::vector<Case> cases{
        {"/", "text/html; charset=utf-8"},
        {"/index.html", "text/html; charset=utf-8"},
        {"/index.js", "text/javascript; charset=utf-8"},
        {"/index.wasm", "application/wasm"},
        {"/fonts/ui.ttf", "font/ttf"},
        {"/icon.png", "image/png"},
        {"/settings.json", "application/json"},
        {"/help/", "text/html; charset=utf-8"},
        {"/alias.js", "text/javascript; charset=utf-8"},
        {"/index.html?autoplay&seconds=20&seed=7", "text/html; charset=utf-8"},
    };
    for (const auto& c : cases) {
        auto reply = Fetch(c.target);
        EXPECT_EQ(reply.status, 200) << c.target;
        // Looking up an absent header gives an empty string, so a missing header fails the
        // comparison instead of throwing.
        EXPECT_EQ(reply.headers["content-type"], c.contentType) << c.target;
        EXPECT_EQ(reply.headers["x-content-type-options"], "nosniff") << c.target;
        EXPECT_TRUE(reply.complete) << c.target;
    }
    EXPECT_EQ(Fetch("/").body, Fetch("/index.html").body);
    EXPECT_EQ(Fetch("/index.wasm").body, wasm);
    EXPECT_EQ(Fetch("/alias.js").body, script);
    EXPECT_EQ(Fetch("/help/").body, "<p>how to play</p>");
}

TEST_F(WebRootTest, HostilePathsNeverReachAFileOutsideTheRoot) {
    // Every one is 404: the same answer as for a file that does not exist, so a probe learns
    // nothing of what lies outside.
    std::vector<std::string> targets{
        "/../outside/secret.txt",
        "/help/../../outside/secret.txt",
        "/%2e%2e/outside/secret.txt",
        "/%2E%2E/outside/secret.txt",
        "/.%2e/outside/secret.txt",
        "/help/%2e%2e/%2e%2e/outside/secret.txt",
        "/%2e%2e%2foutside%2fsecret.txt",
        "/help%2f..%2f..%2foutside%2fsecret.txt",
        "/..%2Foutside/secret.txt",
        "/..%5coutside%5csecret.txt",
        "/..\\outside\\secret.txt",
        "/%5c..%5coutside/secret.txt",
        "/%252e%252e/outside/secret.txt",
        "/index.html%00.png",
        "/index.html%00",
        "/%00",
        "/%0d%0aSet-Cookie:%20x",
        "/leak.txt",
        "/relative-leak.txt",
        "/leakdir/secret.txt",
        "/leakdir/",
        "/.hidden",
        "/.git/config",
        "/./index.html",
        "//index.html",
        "/help//index.html",
        "/index.html/",
        "/help",
        "/fonts/",
        "/index.wasm%",
        "/index.wasm%2",
        "/index.wasm%zz",
        "index.html",
        "http://127.0.0.1/../outside/secret.txt",
        "/no-such-file.js",
    };
    for (const auto& target : targets) {
        auto reply = Fetch(target);
        EXPECT_EQ(reply.status, 404) << target;
        EXPECT_EQ(reply.body.find(OUTSIDE_TEXT), std::string::npos) << target;
        EXPECT_EQ(reply.body.find("hidden"), std::string::npos) << target;
        EXPECT_FALSE(LooksAccepted(reply.body)) << target;
    }
}

TEST_F(WebRootTest, AnUnchangedFileIsAnsweredNotModified) {
    for (const char* target : {"/", "/index.wasm", "/icon.png"}) {
        auto first = Fetch(target);
        auto etag = first.headers["etag"];
        // This has to be an ASSERT: front() on an empty string is undefined.
        ASSERT_FALSE(etag.empty()) << target;
        EXPECT_EQ(etag.front(), '"') << target;
        auto again = Fetch(target, "If-None-Match: " + etag + "\r\n");
        EXPECT_EQ(again.status, 304) << target;
        EXPECT_TRUE(again.body.empty()) << target;
        EXPECT_EQ(again.headers["etag"], etag) << target;
        // The header may list several tags, and a W/ prefix must not prevent a match.
        auto among = Fetch(target, "If-None-Match: \"other\", W/" + etag + "\r\n");
        EXPECT_EQ(among.status, 304) << target;
        auto stale = Fetch(target, "If-None-Match: \"0123\"\r\n");
        EXPECT_EQ(stale.status, 200) << target;
        EXPECT_EQ(stale.body, first.body) << target;
    }
    EXPECT_NE(Fetch("/index.js").headers["etag"], Fetch("/index.wasm").headers["etag"]);
}

TEST_F(WebRootTest, ThePageIsAskedAgainAndHashedNamesAreKept) {
    for (const char* target : {"/", "/index.js", "/index.wasm"}) {
        EXPECT_EQ(Fetch(target).headers["cache-control"], "no-cache") << target;
    }
    // This file has the same content as index.js, so only its name can account for the different
    // answer. 31536000 seconds are 365 days of 86400.
    EXPECT_EQ(Fetch("/index.3f9a0c21.js").headers["cache-control"],
              "public, max-age=31536000, immutable");
}

TEST_F(WebRootTest, CompressibleFilesGoGzippedToClientsThatTakeIt) {
    for (const char* target : {"/index.wasm", "/index.js", "/fonts/ui.ttf"}) {
        auto plain = Fetch(target);
        // gzip must be found in the middle of a list and with a weight below 1.
        auto packed = Fetch(target, "Accept-Encoding: deflate, gzip;q=0.8, br\r\n");
        EXPECT_EQ(packed.headers["content-encoding"], "gzip") << target;
        EXPECT_EQ(packed.headers["vary"], "Accept-Encoding") << target;
        EXPECT_LT(packed.body.size(), plain.body.size()) << target;
        EXPECT_EQ(Gunzip(packed.body), plain.body) << target;
        // The two forms are two representations: a tag of one never validates the other.
        EXPECT_NE(packed.headers["etag"], plain.headers["etag"]) << target;
        // Accept-Encoding is repeated because the tag belongs to the gzipped form.
        auto revalidated = Fetch(
            target, "Accept-Encoding: gzip\r\nIf-None-Match: " + packed.headers["etag"] + "\r\n");
        EXPECT_EQ(revalidated.status, 304) << target;
        // A weight of zero means "not acceptable", however it is written, and "identity" does not
        // offer gzip at all.
        for (const char* refusing : {"gzip;q=0", "identity", "gzip; q=0.000"}) {
            auto reply = Fetch(target, std::string("Accept-Encoding: ") + refusing + "\r\n");
            EXPECT_EQ(reply.headers.count("content-encoding"), 0u) << target << " " << refusing;
            EXPECT_EQ(reply.body, plain.body) << target << " " << refusing;
        }
    }
    // The picture is 508 bytes, mostly one repeated letter, so gzip would shrink it; it is still
    // expected to go out as it is.
    auto picture = Fetch("/icon.png", "Accept-Encoding: gzip\r\n");
    EXPECT_EQ(picture.headers.count("content-encoding"), 0u);
}

TEST_F(WebRootTest, HeadTellsTheLengthAndOtherMethodsAreRefused) {
    auto head = Fetch("/index.wasm", "", "HEAD");
    EXPECT_EQ(head.status, 200);
    // The length announced is that of the full file, 20008, although no body follows.
    EXPECT_EQ(head.headers["content-length"], std::to_string(wasm.size()));
    EXPECT_TRUE(head.body.empty());
    for (const char* method : {"POST", "PUT", "DELETE"}) {
        auto reply = Fetch("/index.html", "Content-Length: 0\r\n", method);
        EXPECT_EQ(reply.status, 405) << method;
        EXPECT_EQ(reply.headers["allow"], "GET, HEAD") << method;
    }
}

TEST_F(WebRootTest, TheWebApiKeepsItsPathsBesideThePage) {
    auto time = server->client.Get("daily_reward_timer.php");
    EXPECT_EQ(time.status, 200);
    // The root has an index.html, yet a path under /apis/ must get the API's own error text; rfind
    // with position 0 tests for a prefix.
    auto unknown = Fetch("/apis/index.html");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body.rfind("Error:", 0), 0u);
    auto record = NewRecord("web-player", "Ama");
    EXPECT_FALSE(CreatePlayer(server->client, record).empty());
}

TEST_F(WebRootTest, FilesAreReadAtStartAndNotFromTheDiskLater) {
    // SetUp has already started the server, so both changes come after its start: the new file
    // must stay unknown and the removed one must still be sent whole.
    WriteFile(root / "late.js", "late");
    fs::remove(root / "index.js");
    EXPECT_EQ(Fetch("/late.js").status, 404);
    EXPECT_EQ(Fetch("/index.js").body, script);
}

TEST_F(WebRootTest, AWebRootThatIsNoFolderStopsTheStart) {
    ApiRoutes routes(*store, server->clock, WeekCalendar{}, {});
    HttpOptions options;
    // The path exists but is a regular file, so an existence check alone would not catch it. Start
    // must return false and give the reason in `error`.
    options.webRoot = (root / "index.html").string();
    ApiServer http(routes, options);
    std::string error;
    EXPECT_FALSE(http.Start(error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace dld::server::test
