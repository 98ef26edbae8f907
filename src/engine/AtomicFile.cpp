/*
 * Replaces a file by writing a sibling ".tmp", flushing it, renaming it over the target and then
 * flushing the folder, in that order. A failed write, flush or rename removes the temporary file
 * and leaves the target as it was. No value returned means success.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& target,
                                               std::span<const std::byte> bytes) {
    std::filesystem::path temporary = target;
    // The same folder keeps both names on one file system, which rename needs to swap them in one
    // step.
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return ErrnoText("open");
    const std::byte* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            // Taken before close and unlink, which may overwrite errno.
            std::string failure = ErrnoText("write");
            ::close(fd);
            ::unlink(temporary.c_str());
            return failure;
        }
        // A write may take only part: of 10 bytes, 4 written leave 6 for the next round.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    if (::fsync(fd) != 0) {
        std::string failure = ErrnoText("fsync");
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        std::string failure = ErrnoText("rename");
        ::unlink(temporary.c_str());
        return failure;
    }
    // The rename itself is durable only once the folder is flushed.
    int folder = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& target,
                                               std::string_view text) {
    return WriteFileAtomically(
        target,
        std::span<const std::byte>(reinterpret_cast<const std::byte*>(text.data()), text.size()));
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    // An empty file sets only the buffer's fail bit, so it gives an empty string, not a missing
    // value.
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

}  // namespace engine
