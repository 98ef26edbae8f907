/*
 * Turns the engine's list of UI items into triangle fans, drawn in list order so that later items
 * cover earlier ones. Draw sets up the program, buffer and blending that DrawFan relies on, then
 * hands each item to DrawImage and DrawText, which get their textures from caches and end in
 * DrawFan. A frame counter stamps textures as they are used, and DropStale goes by it to free old
 * text. Initialise must have succeeded before the first Draw.
 */
#include "engine/sdl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <sstream>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

namespace {

// Applies to text textures only. The sweep runs every 120th frame, so a line last drawn in frame
// 10 survives frame 240 (age 230) and goes in frame 360 (age 350).
constexpr std::uint64_t STALE_AFTER_FRAMES = 240;
constexpr int SMALLEST_TEXT_PIXELS = 4;
constexpr int LARGEST_TEXT_PIXELS = 400;

// Leaves the new texture bound, which UploadMipmaps depends on when it follows.
GLuint Upload(int width, int height, const void* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // OpenGL's default filter expects mipmaps, and a texture with only level 0 would then be
    // incomplete; plain linear filtering makes it usable as it is.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// The next smaller picture of a mipmap chain: each pixel the average of the 2x2 it covers (an
// odd last row or column is left out, as OpenGL's level sizes round down).
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // A side never falls below one pixel: 5x3 gives 2x1, and 8x1 gives 4x1.
    const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
    std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * halfHeight * 4);
    // Coordinates past the edge repeat the last row or column, which happens when a side is
    // already 1.
    auto at = [&](int x, int y, int channel) {
        const std::size_t pixel =
            static_cast<std::size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1);
        return static_cast<int>(rgba[pixel * 4 + channel]);
    };
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                const int sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel);
                // Adding 2 rounds to the nearest value: a sum of 7 (average 1.75) gives 2, not 1.
                half[(static_cast<std::size_t>(y) * halfWidth + x) * 4 + channel] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

// Gives the bound texture its smaller pictures, made here rather than by glGenerateMipmap: the
// driver makes those by drawing into the picture, and Mesa's llvmpipe then finished everything
// drawn so far whenever a frame sampled it, which stalled every frame at the HUD's first picture.
void UploadMipmaps(std::vector<std::uint8_t> rgba, int width, int height) {
    // The chain has to reach 1x1 for the texture to be complete: 8x2 gets levels of 4x1, 2x1 and
    // 1x1. Each level is made from the one before, so `rgba` is a copy that gets overwritten.
    for (int level = 1; width > 1 || height > 1; ++level) {
        rgba = HalfSize(rgba, width, height);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

// A point of the rect's unit square on the screen, through the rect's (possibly turned) corners.
glm::vec2 OnRect(const UIDrawItem& item, glm::vec2 unit) {
    // Corner 0 is the origin, corner 1 lies along x and corner 3 along y. Corner 2 is not read:
    // unit (1, 1) lands on c1 + c3 - c0.
    const auto& c = item.corners;
    return c[0] + (c[1] - c[0]) * unit.x + (c[3] - c[0]) * unit.y;
}

// The text's lines: its own line breaks, and words carried to a new line where a line would be
// wider than the rect (a single word wider than the rect keeps a line of its own).
std::vector<std::string> Lines(const std::string& text, TTF_Font* font, float width) {
    std::vector<std::string> lines;
    std::stringstream paragraphs(text);
    std::string paragraph;
    auto fits = [&](const std::string& candidate) {
        int w = 0, h = 0;
        // When the font cannot measure the text, it counts as fitting, so the words stay on one
        // line.
        return TTF_SizeUTF8(font, candidate.c_str(), &w, &h) != 0 || static_cast<float>(w) <= width;
    };
    while (std::getline(paragraphs, paragraph, '\n')) {
        std::stringstream words(paragraph);
        std::string word, line;
        // Reading word by word drops leading spaces and turns a run of spaces into one.
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (line.empty() || fits(candidate)) {
                line = std::move(candidate);
            } else {
                lines.push_back(std::move(line));
                line = word;
            }
        }
        // A blank paragraph adds an empty line, so the gap is kept: "a\n\nb" gives three lines. A
        // single break at the very end adds none.
        lines.push_back(line);
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

}  // namespace

// Fonts have to be closed before TTF_Quit shuts the library down, and the textures and buffers
// need their context to be current.
GlUiRenderer::~GlUiRenderer() {
    for (auto& [key, texture] : texts) glDeleteTextures(1, &texture.id);
    for (auto& [key, entry] : sprites) glDeleteTextures(1, &entry.second.id);
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (fontsOpen) TTF_Quit();
}

// Only a shader that fails to build makes this return false; without fonts the UI still draws its
// images.
bool GlUiRenderer::Initialise(GlDialect dialect, const std::filesystem::path& folder,
                              std::string& error) {
    if (!program.Build(GlShaderSources::UiVertex(dialect), GlShaderSources::UiFragment(dialect),
                       error))
        return false;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    // Each vertex is four floats, x, y, u, v: 16 bytes apart, with the texture coordinates
    // starting at byte 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    fontFolder = folder;
    fontsOpen = TTF_Init() == 0;
    // Opening the regular face at 24 pixels tests whether the folder has fonts; the result stays
    // in the font cache.
    fontFound = Font(false, 24) != nullptr;
    return true;
}

// Each weight and pixel size is opened once. A failure is stored as null too, so a missing file is
// not tried again for every text in every frame.
TTF_Font* GlUiRenderer::Font(bool bold, int pixelSize) {
    auto key = std::make_pair(bold, pixelSize);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    std::filesystem::path file = fontFolder / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* font = fontsOpen ? TTF_OpenFont(file.string().c_str(), pixelSize) : nullptr;
    fonts.emplace(key, font);
    return font;
}

// Caches one texture per line of text, weight and size. Null means there is nothing to draw: an
// empty line, no font or a failed rendering.
const GlUiRenderer::Texture* GlUiRenderer::TextTexture(const std::string& line, bool bold,
                                                       int pixelSize) {
    TextKey key{line, bold, pixelSize};
    auto found = texts.find(key);
    if (found != texts.end()) {
        found->second.lastUsed = frame;
        return &found->second;
    }
    TTF_Font* font = Font(bold, pixelSize);
    if (!font || line.empty()) return nullptr;
    // Drawn in white because the shader multiplies the texture by the item's colour, so one
    // texture serves a line in every colour.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is what Upload
    // tells OpenGL.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    // Rows go up the screen, so the picture is turned upside down on the way.
    std::vector<std::uint8_t> flipped(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // A surface's rows may be padded (`pitch`), so they are copied one at a time into a tightly
    // packed buffer; in a picture 20 rows high, row 0 becomes row 19.
    for (int row = 0; row < rgba->h; ++row) {
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4,
                    flipped.data() + static_cast<std::size_t>(rgba->h - 1 - row) * rgba->w * 4);
    }
    Texture texture{Upload(rgba->w, rgba->h, flipped.data()), rgba->w, rgba->h, frame};
    SDL_FreeSurface(rgba);
    return &texts.emplace(key, texture).first->second;
}

// Picks the sprite whose pixels are drawn. One with its own pixels, or with no name to look up, is
// used as it is; otherwise the `pictures` function is asked by name.
const Sprite* GlUiRenderer::Shown(const Image& image) {
    const SpriteRef& sprite = image.sprite();
    if (!sprite) return nullptr;
    if (sprite->pixels || sprite->name.empty()) return sprite.get();
    auto found = namedPictures.find(sprite->name);
    if (found == namedPictures.end()) {
        // Asked once per name: a name without a picture stays without one.
        found =
            namedPictures.emplace(sprite->name, pictures ? pictures(sprite->name) : nullptr).first;
    }
    // With no picture found, the sprite without pixels is returned, and the image is then drawn as
    // a plain coloured shape.
    return found->second ? found->second.get() : sprite.get();
}

// The key is the address of the pixels, not of the sprite, so sprites cut from the same picture
// share one texture. On null the caller draws plain colour.
const GlUiRenderer::Texture* GlUiRenderer::SpriteTexture(const Sprite* sprite) {
    if (!sprite || !sprite->pixels || sprite->textureWidth <= 0 || sprite->textureHeight <= 0)
        return nullptr;
    const void* key = sprite->pixels.get();
    auto found = sprites.find(key);
    if (found != sprites.end() && !found->second.first.expired()) {
        found->second.second.lastUsed = frame;
        return &found->second.second;
    }
    // The picture that had this address is gone and another now lies there, so the old texture
    // must not be shown for it.
    if (found != sprites.end()) {
        glDeleteTextures(1, &found->second.second.id);
        sprites.erase(found);
    }
    // Upload reads width x height x 4 bytes, so a shorter buffer would be read past its end: 64x64
    // needs 16384 bytes.
    if (sprite->pixels->size() <
        static_cast<std::size_t>(sprite->textureWidth) * sprite->textureHeight * 4)
        return nullptr;
    Texture texture{Upload(sprite->textureWidth, sprite->textureHeight, sprite->pixels->data()),
                    sprite->textureWidth, sprite->textureHeight, frame};
    // Pictures are often drawn smaller than they are painted: mipmaps keep them smooth.
    UploadMipmaps(*sprite->pixels, sprite->textureWidth, sprite->textureHeight);
    // The weak pointer tells when the picture is gone without keeping its pixels in memory.
    std::weak_ptr<const void> watch = std::static_pointer_cast<const void>(sprite->pixels);
    return &sprites.emplace(key, std::make_pair(watch, texture)).first->second.second;
}

// Expects the program, vertex array and buffer that Draw has bound, and a texture coordinate for
// each position. The points go round the outline, with every triangle sharing the first one, so
// the whole shape must be visible from there.
void GlUiRenderer::DrawFan(const std::vector<glm::vec2>& positions,
                           const std::vector<glm::vec2>& uvs, GLuint texture, glm::vec4 colour) {
    if (positions.size() < 3) return;
    std::vector<float> data;
    data.reserve(positions.size() * 4);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        data.insert(data.end(), {positions[i].x, positions[i].y, uvs[i].x, uvs[i].y});
    }
    glUniform4fv(program.Uniform("uColour"), 1, glm::value_ptr(colour));
    // Texture 0 stands for none: the shader then skips sampling and fills with the colour alone.
    glUniform1f(program.Uniform("uTextured"), texture ? 1.0f : 0.0f);
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(positions.size()));
}

// Positions and texture coordinates both come from the same points of the unit square, so a partly
// filled image shows the matching part of its picture instead of a squeezed whole.
void GlUiRenderer::DrawImage(const UIDrawItem& item, const Image& image) {
    std::vector<glm::vec2> shape = image.FillShape();
    if (shape.empty()) return;
    const Sprite* sprite = Shown(image);
    const Texture* texture = SpriteTexture(sprite);
    std::vector<glm::vec2> positions;
    std::vector<glm::vec2> uvs;
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};
    // A sprite rect without width means the whole texture. Otherwise a rect from 32 to 64 in a
    // texture 128 wide gives u from 0.25 to 0.5. A texture implies a sprite, so `sprite` is not
    // null here.
    if (texture && sprite->rect.width() > 0.0f) {
        uvMin = sprite->rect.min / glm::vec2(texture->width, texture->height);
        uvMax = sprite->rect.max / glm::vec2(texture->width, texture->height);
    }
    for (glm::vec2 unit : shape) {
        positions.push_back(OnRect(item, unit));
        uvs.push_back(uvMin + (uvMax - uvMin) * unit);
    }
    DrawFan(positions, uvs, texture ? texture->id : 0, item.color);
}

void GlUiRenderer::DrawText(const UIDrawItem& item, const Text& text) {
    if (text.text.empty() || item.color.a <= 0.0f) return;
    // Glyphs are rendered at their size on screen rather than scaled: a font size of 18 at 1.5
    // pixels per unit opens the font at 27 pixels.
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.fontSize * item.pixelsPerUnit)),
                   SMALLEST_TEXT_PIXELS, LARGEST_TEXT_PIXELS);
    TTF_Font* font = Font(text.bold, pixelSize);
    if (!font) return;
    // The rect's own frame: its width and height in pixels along its turned axes.
    const glm::vec2 across = item.corners[1] - item.corners[0];
    const glm::vec2 up = item.corners[3] - item.corners[0];
    const float rectWidth = glm::length(across), rectHeight = glm::length(up);
    // Both lengths are divided by further down, so a rect collapsed to a line or a point is left
    // out.
    if (rectWidth <= 0.0f || rectHeight <= 0.0f) return;
    const std::vector<std::string> lines = Lines(text.text, font, rectWidth);
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The alignment counts three columns to a row, from the top left: 5 gives row 1 and column 2,
    // the middle right.
    const int column = static_cast<int>(text.alignment) % 3;
    const int row = static_cast<int>(text.alignment) / 3;
    // Heights are measured up from the rect's lower edge. For two lines of 20 in a rect 100 high,
    // the block's top is at 100, 70 or 40 for top, middle or bottom.
    float top = row == 0 ? rectHeight : row == 1 ? (rectHeight + blockHeight) * 0.5f : blockHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Texture* texture = TextTexture(lines[i], text.bold, pixelSize);
        // The position comes from the line's index, so an empty line, which has no texture, still
        // takes up its height.
        float lineTop = top - lineHeight * static_cast<float>(i);
        if (!texture) continue;
        float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
        float left = column == 0 ? 0.0f : column == 1 ? (rectWidth - w) * 0.5f : rectWidth - w;
        auto at = [&](float x, float y) { return OnRect(item, {x / rectWidth, y / rectHeight}); };
        // Whole pixels keep the glyphs sharp when the rect is not turned.
        glm::vec2 origin = glm::round(at(left, lineTop - h));
        // All four corners move by the same amount, so the quad keeps the texture's exact size: a
        // corner at 10.3 goes to 10 and the others shift by -0.3 as well.
        glm::vec2 shift = origin - at(left, lineTop - h);
        std::vector<glm::vec2> positions = {
            at(left, lineTop - h) + shift, at(left + w, lineTop - h) + shift,
            at(left + w, lineTop) + shift, at(left, lineTop) + shift};
        DrawFan(positions, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, texture->id, item.color);
    }
}

// Text ages out by frames, since changing texts keep adding lines. Sprite textures stay as long as
// their pixels exist, however long they go undrawn.
void GlUiRenderer::DropStale() {
    for (auto it = texts.begin(); it != texts.end();) {
        if (frame - it->second.lastUsed > STALE_AFTER_FRAMES) {
            glDeleteTextures(1, &it->second.id);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sprites.begin(); it != sprites.end();) {
        if (it->second.first.expired()) {
            glDeleteTextures(1, &it->second.second.id);
            it = sprites.erase(it);
        } else {
            ++it;
        }
    }
}

void GlUiRenderer::Draw(Engine& engine, int screenWidth, int screenHeight) {
    // Counted before anything is drawn, so every texture used below is stamped with this frame.
    ++frame;
    width = screenWidth;
    height = screenHeight;
    std::vector<UIDrawItem> items = engine.ui().DrawList();
    if (!items.empty()) {
        glViewport(0, 0, width, height);
        // The UI lies over the scene whatever its depth, and a turned or mirrored rect may wind
        // either way, so neither test may drop it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: half-transparent over 1
        // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        program.Use();
        glUniform2f(program.Uniform("uScreenSize"), static_cast<float>(width),
                    static_cast<float>(height));
        glUniform1i(program.Uniform("uTexture"), 0);
        // Zero radius switches the shader's rounded corners off, and a clip rectangle reaching a
        // million pixels each way discards nothing.
        glUniform1f(program.Uniform("uRadius"), 0.0f);
        glUniform4f(program.Uniform("uClip"), -1e6f, -1e6f, 1e6f, 1e6f);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        for (const UIDrawItem& item : items) {
            // The image goes first, so that an item's text appears on top of it.
            if (item.image) DrawImage(item, *item.image);
            if (item.text) DrawText(item, *item.text);
        }
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
    // Outside the check for items, so textures are still freed while no UI is shown.
    if (frame % 120 == 0) DropStale();
}

}  // namespace engine::sdl
