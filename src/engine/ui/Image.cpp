/*
 * Works out which part of an image shows, as a polygon in the unit square. FillShape relies on
 * setFillAmount keeping the amount within 0 to 1; straight fills become rectangles, while partial
 * radial ones go through RadialFan.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float FULL_TURN = 2.0f * std::numbers::pi_v<float>;
constexpr float CORNER_TOLERANCE = 1e-5f;

// The point where a ray from the square's centre at `angle` leaves the unit square.
glm::vec2 EdgePoint(float angle) {
    glm::vec2 direction{std::cos(angle), std::sin(angle)};
    // The larger component is at least about 0.707, so this never divides by zero. At 45 degrees
    // the reach is 0.707, which lands on corner (1, 1).
    float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + direction * reach;
}

// Half a clockwise turn from the bottom gives the centre, (0.5, 0), (0, 0), (0, 1) and (0.5, 1).
std::vector<glm::vec2> RadialFan(float amount, int origin, bool clockwise) {
    static constexpr float START_ANGLES[] = {-0.5f, 0.0f, 0.5f, 1.0f};  // in half turns
    float start = START_ANGLES[std::clamp(origin, 0, 3)] * std::numbers::pi_v<float>;
    float sign = clockwise ? -1.0f : 1.0f;
    float sweep = amount * FULL_TURN;

    // The fan follows the square's edge, so it turns at every corner it sweeps past.
    std::vector<float> turns;
    for (int corner = 0; corner < 4; ++corner) {
        float cornerAngle = (0.25f + 0.5f * static_cast<float>(corner)) * std::numbers::pi_v<float>;
        // Distance from the start in the sweep's direction. fmod keeps the sign of its input, and
        // the difference can reach -2.25 pi, so two full turns are added to make it positive.
        float along = std::fmod(sign * (cornerAngle - start) + 2.0f * FULL_TURN, FULL_TURN);
        // A corner where the sweep ends is the last point already.
        if (along > 0.0f && along < sweep - CORNER_TOLERANCE) turns.push_back(along);
    }
    // Corners are visited anticlockwise from the top right, which need not be the order the sweep
    // meets them.
    std::sort(turns.begin(), turns.end());

    std::vector<glm::vec2> fan{glm::vec2(0.5f), EdgePoint(start)};
    for (float along : turns) fan.push_back(EdgePoint(start + sign * along));
    fan.push_back(EdgePoint(start + sign * sweep));
    return fan;
}

}  // namespace

void Image::setFillAmount(float amount) {
    // Clamping would let NaN through, so it is caught first.
    fill = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

const std::string& Image::spriteName() const {
    // Static, so the returned reference stays valid.
    static const std::string none;
    return picture ? picture->name : none;
}

std::vector<glm::vec2> Image::FillShape() const {
    if (fill <= 0.0f) return {};
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // A fill of 0.25 from the right covers x from 0.75 to 1.
            float from = fillOrigin == ORIGIN_RIGHT ? 1.0f - fill : 0.0f;
            return {{from, 0.0f}, {from + fill, 0.0f}, {from + fill, 1.0f}, {from, 1.0f}};
        }
        case FillMethod::Vertical: {
            float from = fillOrigin == ORIGIN_TOP ? 1.0f - fill : 0.0f;
            return {{0.0f, from}, {1.0f, from}, {1.0f, from + fill}, {0.0f, from + fill}};
        }
        case FillMethod::Radial360:
            if (fill >= 1.0f) return {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
            return RadialFan(fill, fillOrigin, fillClockwise);
    }
    return {};
}

}  // namespace engine
