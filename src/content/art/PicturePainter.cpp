/*
 * Paints shapes into a square grid of float colours and turns the grid into an 8-bit sprite. Each
 * shape hands Fill a bounding box and a function giving the signed distance to its outline; Fill
 * turns that distance into coverage and blends the colour over what is already there, so later
 * shapes lie on top. Finish works on a copy, so painting can go on afterwards.
 */
#include "content/art/PicturePainter.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// How many pixels the colours reach into the clear surroundings of the shapes.
constexpr int BLEED_PASSES = 4;

// Clamping t to the segment is what gives lines their round ends. For a segment from (0, 0) to (1,
// 0) and the point (1.3, 0.4), t is cut from 1.3 to 1 and the distance is 0.5. A segment of no
// length counts as a point.
float LineDistance(glm::vec2 point, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = to - from;
    const float lengthSquared = glm::dot(along, along);
    const float t = lengthSquared > 0.0f
                        ? std::clamp(glm::dot(point - from, along) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    return glm::length(point - (from + along * t));
}

}  // namespace

// `size` is declared before `pixels`, so it is ready when the grid is allocated. At least one
// pixel keeps the division by `size` in Fill valid.
PicturePainter::PicturePainter(int pixels)
    : size(std::max(1, pixels)), pixels(static_cast<std::size_t>(size) * size, glm::vec4(0.0f)) {}

template <class Distance>
void PicturePainter::Fill(glm::vec2 low, glm::vec2 high, glm::vec4 colour,
                          Distance signedDistance) {
    const float pixel = 1.0f / static_cast<float>(size);
    // The box grows by a pixel because the soft edge reaches half a pixel past the outline.
    // Clamping it to the picture leaves an empty loop for shapes that lie wholly outside.
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x * size)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(low.y * size)) - 1);
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(high.x * size)) + 1);
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(high.y * size)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 at{(static_cast<float>(x) + 0.5f) * pixel,
                               (static_cast<float>(y) + 0.5f) * pixel};
            // One pixel of soft edge keeps the outlines smooth when the icon is scaled down.
            const float cover = std::clamp(0.5f - signedDistance(at) / pixel, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            glm::vec4& under = pixels[static_cast<std::size_t>(y) * size + x];
            // Colours are stored without alpha multiplied in, so the blended sum is divided by the
            // resulting alpha. Half-covered white over opaque black gives mid grey with alpha 1;
            // over a clear pixel it stays pure white with alpha 0.5.
            const float alpha = colour.a * cover;
            const float out = alpha + under.a * (1.0f - alpha);
            // A fully clear colour over a clear pixel would divide by zero.
            if (out <= 0.0f) continue;
            const glm::vec3 mixed =
                (glm::vec3(colour) * alpha + glm::vec3(under) * under.a * (1.0f - alpha)) / out;
            under = glm::vec4(mixed, out);
        }
    }
}

void PicturePainter::Disc(glm::vec2 centre, float radius, glm::vec4 colour) {
    Fill(centre - radius, centre + radius, colour,
         [=](glm::vec2 at) { return glm::length(at - centre) - radius; });
}

void PicturePainter::Ring(glm::vec2 centre, float radius, float width, glm::vec4 colour) {
    const float outer = radius + width * 0.5f;
    // The distance is measured from the middle of the band: radius 0.3 and width 0.1 paint from
    // 0.25 to 0.35.
    Fill(centre - outer, centre + outer, colour,
         [=](glm::vec2 at) { return std::abs(glm::length(at - centre) - radius) - width * 0.5f; });
}

void PicturePainter::Ellipse(glm::vec2 centre, glm::vec2 radii, float degrees, glm::vec4 colour) {
    const float angle = glm::radians(degrees);
    const float c = std::cos(angle), s = std::sin(angle);
    // The longer half-axis bounds the ellipse at any angle.
    const float reach = std::max(radii.x, radii.y);
    const float smaller = std::max(1e-4f, std::min(radii.x, radii.y));
    Fill(centre - reach, centre + reach, colour, [=](glm::vec2 at) {
        const glm::vec2 d = at - centre;
        // Turns the offset back by `degrees`, so that the ellipse's own axes line up with x and y.
        const glm::vec2 local{d.x * c + d.y * s, -d.x * s + d.y * c};
        // The scaled radius gives a distance that is close enough near the edge.
        return (glm::length(local / radii) - 1.0f) * smaller;
    });
}

void PicturePainter::Line(glm::vec2 from, glm::vec2 to, float width, glm::vec4 colour) {
    const float half = width * 0.5f;
    Fill(glm::min(from, to) - half, glm::max(from, to) + half, colour,
         [=](glm::vec2 at) { return LineDistance(at, from, to) - half; });
}

void PicturePainter::Polygon(const std::vector<glm::vec2>& corners, glm::vec4 colour) {
    if (corners.size() < 3) return;
    glm::vec2 low = corners.front(), high = corners.front();
    for (glm::vec2 corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    // Taking the corners by reference is fine here because Fill finishes before the function
    // returns.
    Fill(low, high, colour, [&corners](glm::vec2 at) {
        float nearest = 1e9f;
        bool inside = false;
        // `j` trails `i` by one and starts at the last corner, which closes the outline.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const glm::vec2 a = corners[i], b = corners[j];
            nearest = std::min(nearest, LineDistance(at, a, b));
            // Each edge crossed by a ray towards +x flips `inside`. Only edges with ends on
            // different sides of the ray pass the first test, so horizontal edges never reach the
            // division.
            if ((a.y > at.y) != (b.y > at.y) &&
                at.x < (b.x - a.x) * (at.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside ? -nearest : nearest;
    });
}

void PicturePainter::RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float radius,
                                glm::vec4 colour) {
    Fill(centre - halfSize, centre + halfSize, colour, [=](glm::vec2 at) {
        // `q` is the offset from an inner box shrunk by the radius. With half-size 0.4 and radius
        // 0.1, the offset (0.38, 0.38) gives q = (0.08, 0.08) and a distance of about 0.013, just
        // outside the rounded corner. The radius should not exceed the smaller half-size.
        const glm::vec2 q = glm::abs(at - centre) - (halfSize - glm::vec2(radius));
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

engine::SpriteRef PicturePainter::Finish(std::string name) const {
    // Clear pixels take the colour of their painted neighbours, so that filtering the scaled
    // picture does not draw a dark fringe round every shape.
    std::vector<glm::vec4> bled = pixels;
    std::vector<bool> coloured(bled.size());
    for (std::size_t i = 0; i < bled.size(); ++i) coloured[i] = bled[i].a > 0.0f;
    for (int pass = 0; pass < BLEED_PASSES; ++pass) {
        // New pixels are marked in a copy, so each pass spreads the colour by exactly one pixel
        // rather than running along the scan direction.
        std::vector<bool> next = coloured;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * size + x;
                if (coloured[at]) continue;
                glm::vec3 sum{0.0f};
                int count = 0;
                for (glm::ivec2 step : {glm::ivec2{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + step.x, ny = y + step.y;
                    if (nx < 0 || ny < 0 || nx >= size || ny >= size) continue;
                    const std::size_t near = static_cast<std::size_t>(ny) * size + nx;
                    if (!coloured[near]) continue;
                    sum += glm::vec3(bled[near]);
                    ++count;
                }
                if (count == 0) continue;
                // Alpha stays 0: the pixel remains invisible and only lends its colour to
                // filtering.
                bled[at] = glm::vec4(sum / static_cast<float>(count), 0.0f);
                next[at] = true;
            }
        }
        coloured = std::move(next);
    }
    auto rgba = std::make_shared<std::vector<std::uint8_t>>();
    rgba->reserve(bled.size() * 4);
    for (const glm::vec4& pixel : bled) {
        for (int channel = 0; channel < 4; ++channel) {
            // Rounds to the nearest step instead of cutting off: 0.5 becomes 128.
            rgba->push_back(static_cast<std::uint8_t>(
                std::lround(std::clamp(pixel[channel], 0.0f, 1.0f) * 255.0f)));
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::move(name);
    sprite->textureWidth = size;
    sprite->textureHeight = size;
    sprite->pixels = std::move(rgba);
    return sprite;
}

}  // namespace art
