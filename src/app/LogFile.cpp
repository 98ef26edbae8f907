/*
 * Copies the engine's log lines to a file and, when they are for the player or verbose is set, to
 * stderr; without a file the terminal part still works.
 */
#include "app/LogFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/Log.h"

namespace {

void WriteLine(std::FILE* to, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), to);
    std::fputc('\n', to);
}

}  // namespace

LogFile::LogFile(const std::filesystem::path& folder, bool verbose)
    : file(folder / "game.log"), verbose(verbose) {
    std::error_code ignored;
    // Must precede fopen, whose "w" would empty the previous log. A first launch has nothing to
    // rename, hence the ignored error.
    std::filesystem::rename(file, folder / "game.previous.log", ignored);
    stream = std::fopen(file.c_str(), "w");
    if (!stream) {
        WriteLine(stderr,
                  fmt::format("The log file '{}' cannot be written ({}): its lines are lost",
                              file.string(), std::strerror(errno)));
        return;
    }
    // One line at a time reaches the file, so a crash leaves the lines before it.
    std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
}

LogFile::~LogFile() {
    if (stream) std::fclose(stream);
}

void LogFile::Attach(engine::Log& log) {
    // Lines kept from before are replayed as not for the player, so they reach the terminal only
    // when verbose.
    for (const std::string& line : log.Lines()) Record(line, false);
    log.SetOutput([this](std::string_view line, bool forPlayer) { Record(line, forPlayer); });
}

void LogFile::Record(std::string_view line, bool forPlayer) {
    if (stream) WriteLine(stream, line);
    if (forPlayer || verbose) WriteLine(stderr, line);
}
