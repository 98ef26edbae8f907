#include "content/gameplay/TrackLayout.h"

#include <utility>

namespace tracklayout {

namespace {

using L = LaneThing;

constexpr float FIRST_ROW = 15.0f;
constexpr float MIDDLE_ROW = 40.0f;
constexpr float LAST_ROW = 65.0f;

std::vector<TrackRow> Layout(std::array<L, 3> first, std::array<L, 3> middle,
                             std::array<L, 3> last) {
    return {{FIRST_ROW, first}, {MIDDLE_ROW, middle}, {LAST_ROW, last}};
}

}  // namespace

const std::vector<TrackRow>& Rows(int index) {
    // No row holds more than one thing that only a lane change passes, so a witch or a bolt in
    // one passable lane always leaves another.
    static const std::array<std::vector<TrackRow>, LAYOUTS> layouts{
        Layout({L::Cart, L::Free, L::Boulder}, {L::Log, L::Log, L::Log}, {L::Free, L::Pot, L::Bar}),
        Layout({L::Free, L::Cart, L::Free}, {L::Bar, L::Bar, L::Bar},
               {L::Boulder, L::Free, L::Pot}),
        Layout({L::Pot, L::Free, L::Log}, {L::Free, L::Log, L::Boulder},
               {L::Cart, L::Bar, L::Free}),
        // The opening layout, met at the start speed: the middle lane is free at first.
        Layout({L::Free, L::Free, L::Boulder}, {L::Free, L::Bar, L::Free},
               {L::Log, L::Free, L::Cart}),
        Layout({L::Boulder, L::Boulder, L::Free}, {L::Cart, L::Free, L::Bar},
               {L::Free, L::Log, L::Log}),
        Layout({L::Log, L::Free, L::Log}, {L::Pot, L::Boulder, L::Free},
               {L::Free, L::Bar, L::Boulder}),
        Layout({L::Cart, L::Free, L::Log}, {L::Free, L::Boulder, L::Free},
               {L::Boulder, L::Free, L::Pot}),
    };
    return layouts[static_cast<std::size_t>(index) % layouts.size()];
}

std::vector<TrackRow> Mirrored(const std::vector<TrackRow>& rows) {
    std::vector<TrackRow> mirrored = rows;
    for (TrackRow& row : mirrored) std::swap(row.lanes[0], row.lanes[2]);
    return mirrored;
}

glm::vec3 VolumeSize(LaneThing thing) {
    switch (thing) {
        case L::Boulder:
            return {1.3f, 0.95f, 1.0f};
        case L::Log:
            return {1.5f, 0.75f, 0.4f};
        // Only the bar itself: its thin posts stand at the lane's edges.
        case L::Bar:
            return {1.5f, 0.65f, 0.3f};
        case L::Cart:
            return {1.3f, 1.9f, 2.2f};
        case L::Pot:
            return {1.2f, 1.3f, 1.2f};
        case L::Free:
            break;
    }
    return glm::vec3(0.0f);
}

float VolumeCentreHeight(LaneThing thing) {
    // The bar's underside is 1.3 up: a rolling runner (1.1 tall) passes, a standing one (2.4) not.
    if (thing == L::Bar) return 1.3f + VolumeSize(thing).y * 0.5f;
    return VolumeSize(thing).y * 0.5f;
}

}  // namespace tracklayout
