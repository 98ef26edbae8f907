#pragma once

#include <epoxy/gl.h>

namespace engine::sdl {

/// A framebuffer off the screen (colour and depth) of a fixed size, for screenshots at any size
/// whatever the window.
class GlOffscreenTarget {
  public:
    GlOffscreenTarget() = default;
    ~GlOffscreenTarget();
    GlOffscreenTarget(const GlOffscreenTarget&) = delete;
    GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

    /// Makes the buffers; false when the driver refuses the size.
    bool Create(int width, int height);
    /// Directs drawing here (true) or back to the window (false).
    void Bind(bool bound) const;
    int width() const { return w; }
    int height() const { return h; }

  private:
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int w = 0;
    int h = 0;
};

}  // namespace engine::sdl
