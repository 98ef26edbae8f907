#pragma once

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/sdl/GlProgram.h"
#include "engine/sdl/GlShaderSources.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIDrawItem.h"

namespace engine {
class Engine;
class Image;
class Text;
}  // namespace engine

namespace engine::sdl {

/// Draws the UI draw list of an engine over the scene: plain panels, pictures with their fill
/// amount, and texts set in the UI font through SDL2_ttf, each in its (possibly turned) rect.
/// Buttons look pressed or disabled through the tint the draw list gives their images.
class GlUiRenderer {
  public:
    /// Finds the app's picture of a name (null when there is none).
    using PictureLookup = std::function<SpriteRef(std::string_view name)>;

    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    /// Compiles the shader and opens the fonts in `fontFolder`; false with the reason in `error`
    /// when the shader fails (missing fonts only leave texts out, with a log line from the caller).
    bool Initialise(GlDialect dialect, const std::filesystem::path& fontFolder, std::string& error);
    /// True when the UI font could be opened.
    bool hasFont() const { return fontFound; }
    /// Where images whose sprite has a name but no pixels find their picture (without one they
    /// show their colour alone).
    void setPictures(PictureLookup lookup) { pictures = std::move(lookup); }
    /// Draws the UI of `engine` on a framebuffer of `width` × `height` pixels.
    void Draw(Engine& engine, int width, int height);
    /// Number of text pictures kept for reuse.
    std::size_t cachedTexts() const { return texts.size(); }

  private:
    struct Texture {
        GLuint id = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, bool, int>;

    void DrawImage(const UIDrawItem& item, const Image& image);
    void DrawText(const UIDrawItem& item, const Text& text);
    void DrawFan(const std::vector<glm::vec2>& positions, const std::vector<glm::vec2>& uvs,
                 GLuint texture, glm::vec4 colour);
    TTF_Font* Font(bool bold, int pixelSize);
    const Texture* TextTexture(const std::string& line, bool bold, int pixelSize);
    const Sprite* Shown(const Image& image);
    const Texture* SpriteTexture(const Sprite* sprite);
    void DropStale();

    GlProgram program;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    std::filesystem::path fontFolder;
    bool fontsOpen = false;
    bool fontFound = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    std::map<TextKey, Texture> texts;
    std::map<const void*, std::pair<std::weak_ptr<const void>, Texture>> sprites;
    PictureLookup pictures;
    std::map<std::string, SpriteRef, std::less<>> namedPictures;
    std::uint64_t frame = 0;
    int width = 0;
    int height = 0;
};

}  // namespace engine::sdl
