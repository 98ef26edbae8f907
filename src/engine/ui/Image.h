#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A picture (or a plain colour when it has none) drawn in its widget rect; a fill amount below
/// 1 shows only part of it, as progress bars do.
class Image : public Graphic {
  public:
    /// How a partial fill grows.
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where a horizontal fill starts.
    static constexpr int ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1;
    /// Where a vertical fill starts.
    static constexpr int ORIGIN_BOTTOM = 0, ORIGIN_TOP = 1;
    /// Where a radial fill starts (from the centre towards that edge).
    static constexpr int RADIAL_BOTTOM = 0, RADIAL_RIGHT = 1, RADIAL_TOP = 2, RADIAL_LEFT = 3;

    /// How the fill grows as the amount rises.
    FillMethod fillMethod = FillMethod::Horizontal;
    /// One of the origins of the fill method.
    int fillOrigin = ORIGIN_LEFT;
    /// A radial fill sweeps clockwise (else anticlockwise).
    bool fillClockwise = true;

    /// The part shown, 0 (nothing) to 1 (all).
    float fillAmount() const { return fill; }
    /// Sets the part shown, clamped to 0..1 (a value that is not a number shows nothing).
    void setFillAmount(float amount);

    /// The picture shown; null draws the colour alone.
    const SpriteRef& sprite() const { return picture; }
    void setSprite(SpriteRef value) { picture = std::move(value); }
    /// Shows the app's picture of that name.
    void setSprite(std::string pictureName) { picture = Sprite::Named(std::move(pictureName)); }
    /// The picture's name, empty when there is none or it was made at run time.
    const std::string& spriteName() const;

    /// The filled part as a triangle fan in the rect's unit square ((0, 0) bottom-left to
    /// (1, 1) top-right), its first point shared by every triangle; empty when nothing shows.
    std::vector<glm::vec2> FillShape() const;

  private:
    float fill = 1.0f;
    SpriteRef picture;
};

}  // namespace engine
