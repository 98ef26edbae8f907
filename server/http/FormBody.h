#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dld::server {

/// One decoded key and value of a form body.
struct FormField {
    std::string key;
    std::string value;
};

/// Reading and writing application/x-www-form-urlencoded bodies, keeping the order of their fields.
class FormBody {
  public:
    /// Decodes `body` into its fields in order, in place of what `fields` held; false with `error`
    /// set when a field is malformed.
    static bool Parse(std::string_view body, std::vector<FormField>& fields, std::string& error);

    /// Decodes one percent-encoded component ("+" is a blank); false on a broken escape.
    static bool Decode(std::string_view text, std::string& decoded);

    /// Percent-encodes one component, as a game builds its forms.
    static std::string Encode(std::string_view text);

    /// Checks that `fields` carry exactly `keys`, in that order; false with `error` naming the
    /// first difference.
    static bool HasKeys(std::span<const FormField> fields, std::span<const std::string_view> keys,
                        std::string& error);

    /// Reads signed decimal text that fits 32 bits ("-" only for negatives, nothing else around
    /// it).
    static bool ReadInt32(std::string_view text, std::int32_t& value);
};

}  // namespace dld::server
