/*
 * Appends event names to a file, one per line, through a service made on first use in the engine's
 * data folder unless another was installed.
 */
#include "platform/analytics/Analytics.h"

#include <fstream>

#include "engine/Engine.h"

namespace platform {

void FileAnalytics::CustomEvent(std::string_view name) {
    std::ofstream out(file, std::ios::app);
    out << name << '\n';
}

namespace {
std::unique_ptr<Analytics>& Installed() {
    static std::unique_ptr<Analytics> service;
    return service;
}
}  // namespace

Analytics& Analytics::Current() {
    auto& service = Installed();
    if (!service) service = std::make_unique<FileAnalytics>(engine::Engine::Current().paths().dataFolder());
    return *service;
}

// Installing null makes the next Current call create the file service again.
void Analytics::Install(std::unique_ptr<Analytics> service) { Installed() = std::move(service); }

}  // namespace platform
