#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/WebRequest.h"

namespace engine {

/// Percent-encodes UTF-8 text, keeping only the unreserved characters (letters, digits, "-._~").
std::string PercentEncode(std::string_view text);

/// Builds an application/x-www-form-urlencoded body from the fields, in their order.
std::string EncodeForm(const std::vector<WebField>& form);

}  // namespace engine
