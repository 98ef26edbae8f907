/*
 * Translates between a flat JSON object and the option items of CLI11. Reading turns every value
 * into text, so CLI11 converts and checks it just like a command-line argument. Writing goes the
 * other way and stores option values as strings.
 */
#include "server/settings/JsonConfig.h"

#include <nlohmann/json.hpp>

namespace dld::server {
namespace {

std::string ValueText(const nlohmann::json& value) {
    // A string loses its JSON quotes; other values keep their JSON spelling, so 8443 and "8443"
    // both become the text 8443.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::string JsonConfig::to_config(const CLI::App* app, bool defaultAlso, bool, std::string) const {
    nlohmann::json settings = nlohmann::json::object();
    for (const CLI::Option* option : app->get_options({})) {
        if (!option->get_configurable() || option->get_lnames().empty()) {
            continue;
        }
        const auto& name = option->get_lnames().front();
        if (option->count() > 0) {
            auto results = option->results();
            // An option given once is written as a plain string, one with several values as an
            // array; from_config accepts both.
            settings[name] =
                results.size() == 1 ? nlohmann::json(results.front()) : nlohmann::json(results);
        } else if (defaultAlso && !option->get_default_str().empty()) {
            settings[name] = option->get_default_str();
        }
    }
    return settings.dump(2);
}

std::vector<CLI::ConfigItem> JsonConfig::from_config(std::istream& input) const {
    // The last argument turns off parse exceptions; broken JSON comes back as a discarded value
    // and gets the same error as a non-object.
    auto settings = nlohmann::json::parse(input, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        throw CLI::ConfigError("the settings file is not a JSON object");
    }
    std::vector<CLI::ConfigItem> items;
    for (const auto& [name, value] : settings.items()) {
        CLI::ConfigItem item;
        item.name = name;
        if (value.is_object()) {
            throw CLI::ConfigError("setting \"" + name + "\" must not be an object");
        }
        if (value.is_array()) {
            // Each element becomes a separate input of the same option.
            for (const auto& element : value) {
                item.inputs.push_back(ValueText(element));
            }
        } else {
            item.inputs.push_back(ValueText(value));
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace dld::server
