/*
 * Paints the game's pictures in code and hands them out by name. Each painter function draws
 * layered shapes in a unit square with y pointing up, and later shapes cover earlier ones, so the
 * order of calls matters. The Recipes table links a name to its painter; Find looks a name up
 * there, paints on the first request and keeps the sprite for later ones, while Names lists the
 * same table. A new picture needs a name, a painter and a row in the table.
 */
#include "content/art/AppPictures.h"

#include <functional>
#include <map>
#include <mutex>

#include "content/art/PicturePainter.h"

namespace art {

namespace {

using glm::vec2;
using glm::vec4;

// Turns channels of 0 to 255 into the 0 to 1 range, so 200 becomes about 0.78. Alpha is passed on
// unchanged and must already be between 0 and 1.
vec4 Colour(int r, int g, int b, float alpha = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, alpha};
}

const vec4 GOLD = Colour(250, 200, 60);
const vec4 DEEP_GOLD = Colour(185, 125, 25);
const vec4 CREAM = Colour(250, 238, 205);
const vec4 BARK = Colour(115, 72, 38);
const vec4 DARK = Colour(45, 28, 20);
const vec4 SHINE = Colour(255, 255, 255, 0.45f);

void Asa(PicturePainter& p) {
    const vec2 c{0.5f, 0.5f};
    p.Disc(c, 0.45f, DEEP_GOLD);
    p.Disc(c, 0.38f, GOLD);
    p.Polygon({{0.5f, 0.78f}, {0.72f, 0.5f}, {0.5f, 0.22f}, {0.28f, 0.5f}}, DEEP_GOLD);
    p.Polygon({{0.5f, 0.68f}, {0.62f, 0.5f}, {0.5f, 0.32f}, {0.38f, 0.5f}}, Colour(255, 225, 110));
    p.Ellipse({0.35f, 0.68f}, {0.08f, 0.04f}, 40.0f, SHINE);
}

void Cowrie(PicturePainter& p) {
    p.Ellipse({0.5f, 0.5f}, {0.3f, 0.43f}, 0.0f, Colour(200, 175, 130));
    // Shifted slightly up and left, so the darker shell beneath shows more at the lower right,
    // like a shadow.
    p.Ellipse({0.49f, 0.52f}, {0.27f, 0.4f}, 0.0f, CREAM);
    p.Line({0.5f, 0.2f}, {0.5f, 0.8f}, 0.07f, Colour(120, 85, 55));
    for (int i = 0; i < 6; ++i) {
        // The six short bars run from y = 0.29 to 0.29 + 5 × 0.085 = 0.715, inside the slit that
        // spans 0.2 to 0.8.
        const float y = 0.29f + 0.085f * static_cast<float>(i);
        p.Line({0.43f, y}, {0.57f, y}, 0.03f, Colour(120, 85, 55));
    }
    p.Ellipse({0.36f, 0.66f}, {0.05f, 0.09f}, 10.0f, SHINE);
}

void Coconut(PicturePainter& p) {
    p.Disc({0.5f, 0.47f}, 0.41f, Colour(90, 55, 28));
    p.Disc({0.46f, 0.51f}, 0.35f, Colour(130, 82, 42));
    for (int i = 0; i < 5; ++i) {
        const float x = 0.3f + 0.1f * static_cast<float>(i);
        p.Line({x, 0.2f}, {x + 0.06f, 0.76f}, 0.02f, Colour(95, 58, 30));
    }
    // The three dark spots come after the fibre lines, which would otherwise cross them.
    p.Disc({0.4f, 0.64f}, 0.055f, DARK);
    p.Disc({0.58f, 0.64f}, 0.055f, DARK);
    p.Disc({0.49f, 0.5f}, 0.055f, DARK);
    p.Ellipse({0.34f, 0.7f}, {0.07f, 0.04f}, 35.0f, Colour(255, 255, 255, 0.3f));
}

void Life(PicturePainter& p) {
    const vec4 red = Colour(230, 45, 55);
    p.Disc({0.33f, 0.62f}, 0.2f, red);
    p.Disc({0.67f, 0.62f}, 0.2f, red);
    // The triangle's upper corners at x = 0.14 and 0.86 lie just inside the two discs, which reach
    // about 0.134 and 0.866 at that height. The outline therefore passes from curve to straight
    // edge without a step.
    p.Polygon({{0.14f, 0.58f}, {0.86f, 0.58f}, {0.5f, 0.14f}}, red);
    p.Ellipse({0.3f, 0.68f}, {0.07f, 0.05f}, 35.0f, SHINE);
}

void Rank(PicturePainter& p) {
    // The handles are whole rings; the cup painted next hides their inner parts.
    p.Ring({0.24f, 0.66f}, 0.11f, 0.05f, DEEP_GOLD);
    p.Ring({0.76f, 0.66f}, 0.11f, 0.05f, DEEP_GOLD);
    p.Polygon({{0.24f, 0.86f}, {0.76f, 0.86f}, {0.7f, 0.56f}, {0.5f, 0.44f}, {0.3f, 0.56f}}, GOLD);
    p.Line({0.5f, 0.46f}, {0.5f, 0.24f}, 0.08f, DEEP_GOLD);
    p.RoundedBox({0.5f, 0.19f}, {0.2f, 0.055f}, 0.02f, DEEP_GOLD);
    p.Ellipse({0.36f, 0.74f}, {0.04f, 0.09f}, 0.0f, SHINE);
}

// A feather leaning to the right: its vane in two colours and its quill.
void FeatherShape(PicturePainter& p, vec4 outer, vec4 inner, vec4 quill) {
    const vec2 c{0.5f, 0.55f};
    // A unit vector leaning 30 degrees right of vertical, matching the -30 degree turn of the
    // ellipses. If the lean changes, both must change together.
    const vec2 axis{0.5f, 0.866f};
    p.Ellipse(c, {0.15f, 0.39f}, -30.0f, outer);
    p.Ellipse(c + axis * 0.03f, {0.08f, 0.3f}, -30.0f, inner);
    for (int i = 0; i < 4; ++i) {
        // Places the notches at -0.2, -0.07, 0.06 and 0.19 along the axis, each running from the
        // middle towards the right edge.
        const vec2 notch = c + axis * (-0.2f + 0.13f * static_cast<float>(i));
        p.Line(notch, notch + vec2{0.15f, -0.03f}, 0.022f, Colour(0, 0, 0, 0.18f));
    }
    // The vane reaches 0.39 from the centre, so the quill sticks out 0.06 at the foot and ends
    // 0.03 short of the tip.
    p.Line(c - axis * 0.45f, c + axis * 0.36f, 0.03f, quill);
}

void PhoenixFeather(PicturePainter& p) {
    FeatherShape(p, Colour(240, 120, 30), Colour(230, 50, 30), Colour(255, 220, 120));
    // A bright spot over the tip, which lies at about (0.70, 0.89).
    p.Disc({0.72f, 0.86f}, 0.05f, Colour(255, 210, 80, 0.9f));
}

void Feather(PicturePainter& p) {
    FeatherShape(p, Colour(225, 238, 255), Colour(120, 170, 235), Colour(90, 110, 160));
}

// A broom lying from top left to bottom right: handle, binding and a fan of bristles.
void Broom(PicturePainter& p, vec4 handle, vec4 bristles, vec4 binding) {
    const vec2 top{0.16f, 0.86f};
    const vec2 end{0.6f, 0.38f};
    // along points down the handle and across is at right angles to it. The head is built from
    // these two, so it turns with the handle when top or end moves.
    const vec2 along = glm::normalize(end - top);
    const vec2 across{-along.y, along.x};
    p.Line(top, end, 0.07f, handle);
    // The fan widens from 0.05 to 0.17 on each side over a length of 0.34.
    p.Polygon({end + across * 0.05f, end + along * 0.34f + across * 0.17f,
               end + along * 0.34f - across * 0.17f, end - across * 0.05f},
              bristles);
    for (int i = -2; i <= 2; ++i) {
        const float spread = 0.06f * static_cast<float>(i);
        // The factors 0.4 and 1.1 spread the lines with the fan: the outermost start 0.048 from
        // the middle and end 0.132 from it, so they stay within the bristles.
        p.Line(end + along * 0.06f + across * spread * 0.4f,
               end + along * 0.32f + across * spread * 1.1f, 0.015f, Colour(0, 0, 0, 0.2f));
    }
    // Painted last to cover the joint between handle and bristles.
    p.Line(end + across * 0.07f, end - across * 0.07f, 0.05f, binding);
}

void Broomstick(PicturePainter& p) {
    Broom(p, BARK, Colour(225, 185, 90), Colour(170, 40, 40));
}

void DivineBroomstick(PicturePainter& p) {
    Broom(p, GOLD, Colour(255, 245, 200), Colour(150, 70, 220));
    for (vec2 spark :
         {vec2{0.7f, 0.8f}, vec2{0.24f, 0.34f}, vec2{0.86f, 0.56f}, vec2{0.42f, 0.6f}}) {
        // A four-pointed star: long points at 0.07 alternate with inner corners at 0.018 on both
        // axes. The corners must stay in this order around the centre, or the outline would cross
        // itself.
        p.Polygon(
            {spark + vec2{0, 0.07f}, spark + vec2{0.018f, 0.018f}, spark + vec2{0.07f, 0},
             spark + vec2{0.018f, -0.018f}, spark + vec2{0, -0.07f}, spark + vec2{-0.018f, -0.018f},
             spark + vec2{-0.07f, 0}, spark + vec2{-0.018f, 0.018f}},
            Colour(255, 250, 220));
    }
}

void GroundnutPeel(PicturePainter& p) {
    const vec4 shell = Colour(215, 170, 110);
    p.Disc({0.5f, 0.68f}, 0.2f, shell);
    p.Disc({0.5f, 0.33f}, 0.22f, shell);
    // All three shapes share one colour and merge into a single outline. The two discs alone would
    // pinch to about 0.12 on each side, and this ellipse fills the waist out to 0.15.
    p.Ellipse({0.5f, 0.5f}, {0.15f, 0.2f}, 0.0f, shell);
    for (vec2 dot : {vec2{0.42f, 0.72f}, vec2{0.56f, 0.64f}, vec2{0.44f, 0.36f}, vec2{0.58f, 0.28f},
                     vec2{0.52f, 0.44f}, vec2{0.48f, 0.78f}}) {
        p.Disc(dot, 0.025f, Colour(170, 125, 70));
    }
    p.Ellipse({0.4f, 0.74f}, {0.04f, 0.07f}, 0.0f, SHINE);
}

void Kitto(PicturePainter& p) {
    const vec4 wing = Colour(245, 248, 255);
    // The wings go first so that the body covers their inner ends.
    p.Ellipse({0.26f, 0.36f}, {0.14f, 0.06f}, 25.0f, wing);
    p.Ellipse({0.74f, 0.36f}, {0.14f, 0.06f}, -25.0f, wing);
    p.Ellipse({0.5f, 0.5f}, {0.19f, 0.41f}, 0.0f, Colour(150, 95, 50));
    p.Ellipse({0.5f, 0.51f}, {0.15f, 0.37f}, 0.0f, Colour(200, 140, 80));
    p.RoundedBox({0.5f, 0.64f}, {0.2f, 0.055f}, 0.03f, Colour(210, 45, 45));
    p.Line({0.33f, 0.4f}, {0.5f, 0.55f}, 0.05f, Colour(210, 45, 45));
    p.Line({0.67f, 0.4f}, {0.5f, 0.55f}, 0.05f, Colour(210, 45, 45));
    // Covers the point where the two straps meet.
    p.Disc({0.5f, 0.55f}, 0.04f, GOLD);
}

void Fura(PicturePainter& p) {
    const vec4 ball = Colour(245, 235, 205);
    const vec4 shade = Colour(215, 200, 160);
    for (vec2 at : {vec2{0.34f, 0.55f}, vec2{0.62f, 0.56f}, vec2{0.48f, 0.7f}}) {
        p.Disc(at, 0.15f, shade);
        // The lighter disc is 0.03 smaller and moved about 0.028 up and left, so it just stays
        // inside the darker one and leaves the shade at the lower right.
        p.Disc(at + vec2{-0.02f, 0.02f}, 0.12f, ball);
    }
    // The rim and the bowl come after the balls and hide their lower parts, so the balls seem to
    // lie inside.
    p.Ellipse({0.5f, 0.46f}, {0.42f, 0.08f}, 0.0f, Colour(140, 80, 40));
    p.Polygon({{0.08f, 0.46f}, {0.92f, 0.46f}, {0.74f, 0.16f}, {0.26f, 0.16f}},
              Colour(170, 100, 50));
    p.Line({0.16f, 0.36f}, {0.84f, 0.36f}, 0.03f, Colour(230, 190, 90));
}

void Calabash(PicturePainter& p) {
    const vec4 skin = Colour(220, 140, 50);
    // The stalk starts at y = 0.84, below the top of the neck at 0.86, so the neck painted next
    // covers its foot.
    p.Line({0.5f, 0.84f}, {0.6f, 0.95f}, 0.05f, Colour(100, 110, 40));
    p.Disc({0.5f, 0.7f}, 0.16f, skin);
    p.Disc({0.5f, 0.34f}, 0.3f, skin);
    p.Ellipse({0.5f, 0.52f}, {0.12f, 0.1f}, 0.0f, skin);
    p.Line({0.24f, 0.36f}, {0.76f, 0.36f}, 0.04f, Colour(140, 70, 30));
    p.Line({0.4f, 0.7f}, {0.6f, 0.7f}, 0.03f, Colour(140, 70, 30));
    p.Ellipse({0.38f, 0.46f}, {0.05f, 0.1f}, 20.0f, SHINE);
}

// A lantern glowing against the dusk: the game's own picture.
void AppImage(PicturePainter& p) {
    p.RoundedBox({0.5f, 0.5f}, {0.44f, 0.44f}, 0.16f, Colour(50, 30, 80));
    // These three translucent discs blend into the glow. They must follow the opaque background
    // and precede the lantern, which would otherwise be tinted by them.
    p.Disc({0.5f, 0.4f}, 0.36f, Colour(150, 60, 90, 0.55f));
    p.Disc({0.5f, 0.3f}, 0.3f, Colour(240, 130, 60, 0.45f));
    p.Disc({0.5f, 0.5f}, 0.27f, Colour(255, 200, 90, 0.25f));
    p.Ring({0.5f, 0.8f}, 0.07f, 0.025f, DEEP_GOLD);
    p.RoundedBox({0.5f, 0.71f}, {0.12f, 0.03f}, 0.02f, DEEP_GOLD);
    p.RoundedBox({0.5f, 0.5f}, {0.13f, 0.18f}, 0.05f, GOLD);
    p.RoundedBox({0.5f, 0.5f}, {0.09f, 0.14f}, 0.04f, Colour(255, 240, 190));
    p.Ellipse({0.5f, 0.49f}, {0.045f, 0.08f}, 0.0f, Colour(250, 150, 40));
    p.Ellipse({0.5f, 0.47f}, {0.022f, 0.04f}, 0.0f, Colour(255, 230, 120));
    p.RoundedBox({0.5f, 0.3f}, {0.14f, 0.03f}, 0.02f, DEEP_GOLD);
    p.Line({0.14f, 0.16f}, {0.86f, 0.16f}, 0.04f, Colour(30, 18, 45));
}

// One picture: the name it is found under and the function that paints it.
struct Recipe {
    const char* name;
    std::function<void(PicturePainter&)> paint;
};

// Built once on the first call and shared by Find and Names. The order here is the order Names
// reports, and if a name appeared twice Find would use the first row.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {AppPictures::ASA, Asa},
        {AppPictures::COWRIE, Cowrie},
        {AppPictures::COCONUT, Coconut},
        {AppPictures::LIFE, Life},
        {AppPictures::RANK, Rank},
        {AppPictures::PHOENIX_FEATHER, PhoenixFeather},
        {AppPictures::DIVINE_BROOMSTICK, DivineBroomstick},
        {AppPictures::BROOMSTICK, Broomstick},
        {AppPictures::FEATHER, Feather},
        {AppPictures::GROUNDNUT_PEEL, GroundnutPeel},
        {AppPictures::KITTO, Kitto},
        {AppPictures::FURA, Fura},
        {AppPictures::CALABASH, Calabash},
        {AppPictures::APP_IMAGE, AppImage},
    };
    return recipes;
}

}  // namespace

// Returns the sprite for a name, or null when no recipe has it. The lock is held while painting
// too, so two threads asking for the same picture do not paint it twice, though other callers wait
// meanwhile. The mutex is not recursive, so a painter must not call Find.
engine::SpriteRef AppPictures::Find(std::string_view name) {
    static std::mutex guard;
    // std::less<> lets the map be searched with a string_view without building a string first.
    static std::map<std::string, engine::SpriteRef, std::less<>> painted;
    std::lock_guard lock(guard);
    auto found = painted.find(name);
    if (found != painted.end()) return found->second;
    for (const Recipe& recipe : Recipes()) {
        if (name != recipe.name) continue;
        PicturePainter painter(SIZE);
        recipe.paint(painter);
        // Stores the finished sprite under its name and returns the stored one, so later calls end
        // at the lookup above.
        return painted.emplace(recipe.name, painter.Finish(recipe.name)).first->second;
    }
    // An unknown name is not remembered, so asking again walks the table again.
    return nullptr;
}

const std::vector<std::string>& AppPictures::Names() {
    // Filled once from the table without painting anything; the returned reference stays valid for
    // later use.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Recipe& recipe : Recipes()) all.emplace_back(recipe.name);
        return all;
    }();
    return names;
}

}  // namespace art
