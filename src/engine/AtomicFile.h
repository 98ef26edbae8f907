#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` to a temporary file beside `target`, flushes it to disk and renames it over
/// `target`, so readers see either the old file or the new one. Returns the failure text, if any.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& target,
                                               std::span<const std::byte> bytes);
/// The same for text.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& target,
                                               std::string_view text);
/// Reads a whole file; no value when it is missing or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace engine
