#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace art {

/// Paints a small square picture in code from smooth-edged shapes laid one over another, for the
/// app's icons. Positions and sizes are in the picture's unit square: (0, 0) bottom-left to
/// (1, 1) top-right.
class PicturePainter {
  public:
    /// A clear picture of `pixels` × `pixels`.
    explicit PicturePainter(int pixels);

    /// A filled circle.
    void Disc(glm::vec2 centre, float radius, glm::vec4 colour);
    /// A circle's outline of the given width, centred on the radius.
    void Ring(glm::vec2 centre, float radius, float width, glm::vec4 colour);
    /// A filled ellipse with half-axes `radii`, turned by `degrees` anticlockwise.
    void Ellipse(glm::vec2 centre, glm::vec2 radii, float degrees, glm::vec4 colour);
    /// A thick line with round ends.
    void Line(glm::vec2 from, glm::vec2 to, float width, glm::vec4 colour);
    /// A filled polygon (corners in order, either way round; it may be concave).
    void Polygon(const std::vector<glm::vec2>& corners, glm::vec4 colour);
    /// A filled box with rounded corners around `centre`.
    void RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float radius, glm::vec4 colour);

    /// The picture as a sprite named `name` (rows from the bottom up, as the UI draws them).
    engine::SpriteRef Finish(std::string name) const;

  private:
    // Lays `colour` over every pixel, as covered as `signedDistance` (in unit-square units,
    // negative inside) says; only pixels within `low`..`high` are visited.
    template <class Distance>
    void Fill(glm::vec2 low, glm::vec2 high, glm::vec4 colour, Distance signedDistance);

    int size;
    std::vector<glm::vec4> pixels;
};

}  // namespace art
