#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The analytics service: named custom events without parameters.
class Analytics {
  public:
    virtual ~Analytics() = default;
    /// Records one event.
    virtual void CustomEvent(std::string_view name) = 0;
};

/// The desktop service: one line per event in "analytics.log" in the data folder.
class FileAnalytics : public Analytics {
  public:
    explicit FileAnalytics(std::filesystem::path folder)
        : file(std::move(folder) / "analytics.log") {}
    void CustomEvent(std::string_view name) override;

  private:
    std::filesystem::path file;
};

/// A service for tests that keeps the events in order.
class RecordingAnalytics : public Analytics {
  public:
    void CustomEvent(std::string_view name) override { events.emplace_back(name); }
    std::vector<std::string> events;
};

}  // namespace platform
