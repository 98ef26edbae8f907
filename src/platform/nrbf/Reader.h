#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/nrbf/Document.h"

namespace nrbf {

/// What reading a stream gave: the document, or no document and the reason for the log.
struct ReadResult {
    /// The document, when the whole stream was understood.
    std::optional<Document> document;
    /// Why there is no document (empty when there is one).
    std::string error;
};

/// Limits that keep a hostile stream from costing more than its own size suggests.
struct ReadLimits {
    /// How deeply records written inline (class values, arrays) may nest.
    int maxDepth = 64;
    /// How many member values and array elements a stream may hold in all.
    std::size_t maxValues = std::size_t{1} << 20;
};

/// Reads one whole stream, from its header to its message end and not a byte further; anything
/// not understood (unknown or misplaced records, truncated data, lengths beyond the data or the
/// limits, ids used twice or never defined, bytes after the end) gives no document. Never throws.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace nrbf
