#pragma once

#include <CLI/CLI.hpp>

namespace dld::server {

/// Reads a settings file that is one JSON object of setting names (the flags without "--") to
/// values, for example {"port": 8443, "week-start": "Sun 18:00"}.
class JsonConfig : public CLI::Config {
  public:
    /// Writes the given settings as a JSON object.
    std::string to_config(const CLI::App* app, bool defaultAlso, bool writeDescription,
                          std::string prefix) const override;

    /// Reads the settings of a JSON object; a value that is an object, or text that is not JSON, is
    /// an error.
    std::vector<CLI::ConfigItem> from_config(std::istream& input) const override;
};

}  // namespace dld::server
