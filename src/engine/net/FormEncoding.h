#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/WebRequest.h"

namespace engine {

/// Percent-encodes UTF-8 text, keeping only the unreserved characters (letters, digits, "-._~").
std::string PercentEncode(std::string_view text);

/// True when a request header can be sent as given: one line, with a plain token for a name
/// (otherwise a value could smuggle in headers of its own).
bool IsSafeHeader(const std::string& name, const std::string& value);

/// Builds an application/x-www-form-urlencoded body from the fields, in their order.
std::string EncodeForm(const std::vector<WebField>& form);

}  // namespace engine
