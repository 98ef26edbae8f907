/*
 * Builds a prize wheel from tinted discs, radial fills and 2D volumes, and the hidden panel that
 * tells what was won. The segments and the jackpot's label are children of the wheel object, so
 * turning it carries them along, while rim, hub and pointer are its siblings and stay still. The
 * pointer's small trigger overlaps the segment volume that lies under it. PrizeWheelFace has to
 * run first, because PrizeRewardPanel hands its reward text to the SpinnerPointer on the face it
 * is given.
 */
#include "content/ui/PrizeWheelFace.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "content/ui/DiscSprite.h"
#include "content/ui/UiKit.h"
#include "content/ui/UprightLabel.h"
#include "economy/PrizeWheel.h"
#include "economy/SpinnerPointer.h"
#include "economy/SpinnerPrizes.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace uikit {

namespace {

constexpr glm::vec4 CLEAR{0, 0, 0, 0};
constexpr glm::vec4 SEGMENT_COLORS[] = {{0.55f, 0.20f, 0.45f, 1.0f}, {0.95f, 0.62f, 0.22f, 1.0f}};
constexpr glm::vec4 RIM{0.45f, 0.28f, 0.10f, 1.0f};
constexpr glm::vec4 JACKPOT_COLOR{0.85f, 0.25f, 0.18f, 1.0f};

// Turns about z: positive degrees go counter-clockwise, negative ones clockwise.
glm::quat TurnedBy(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

// A Panel whose image gets a sprite and lets touches through. A null sprite leaves a plain
// rectangle, which the pointer's arrow is cut from.
engine::Image& Shape(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                     glm::vec2 size, glm::vec4 color, engine::SpriteRef sprite) {
    engine::Image& image =
        *Panel(parent, name, Place::Centered(position, size), color).GetComponent<engine::Image>();
    image.setSprite(std::move(sprite));
    image.raycastTarget = false;
    return image;
}

// One segment, its bisector along the segment object's +y: the wedge, its picture, and the volume
// that holds exactly the segment's arc of the pointer circle (a chord box), so that the pointer,
// lying on that circle, is inside one segment's volume at a time.
void Segment(engine::GameObject& wheel, const SpinnerPrize& prize, int index, int count,
             float radius) {
    float sweep = 360.0f / static_cast<float>(count);
    engine::GameObject& segment = Panel(wheel, std::string(prize.segmentName),
                                        Place::Centered({0, 0}, {2 * radius, 2 * radius}), CLEAR);
    segment.GetComponent<engine::Image>()->raycastTarget = false;
    // Segment 0 points straight up and the others follow clockwise: with 8 segments, segment 2 is
    // turned by -90 degrees and points right.
    segment.transform().setLocalRotation(TurnedBy(-sweep * static_cast<float>(index)));

    bool jackpot = prize.segmentName == "Jackpot";
    engine::Image& wedge = Shape(segment, "Wedge", {0, 0}, {2 * radius, 2 * radius},
                                 jackpot ? JACKPOT_COLOR : SEGMENT_COLORS[index % 2], DiscSprite());
    wedge.fillMethod = engine::Image::FillMethod::Radial360;
    wedge.fillOrigin = engine::Image::RADIAL_TOP;
    wedge.setFillAmount(1.0f / static_cast<float>(count));
    // The fill runs clockwise from the top, so it starts on the bisector; turning it back by half
    // a sweep centres it there. With 8 segments, 0 to 45 degrees becomes -22.5 to 22.5.
    wedge.gameObject().transform().setLocalRotation(TurnedBy(sweep / 2.0f));

    // The pivot is the middle of the strip's bottom end, so it turns about the wheel's centre and
    // reaches out to the radius. One strip on the counter-clockwise side of each segment marks
    // each border once.
    engine::GameObject& edge = Panel(
        segment, "Edge", Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {0, 0}, {6, radius}}, RIM);
    edge.GetComponent<engine::Image>()->raycastTarget = false;
    edge.transform().setLocalRotation(TurnedBy(sweep / 2.0f));

    // The jackpot's picture moves in to leave the outer part of its segment to its label.
    Shape(segment, "Picture", {0, radius * (jackpot ? 0.45f : 0.6f)},
          glm::vec2(radius * (jackpot ? 0.26f : 0.34f)), glm::vec4(1.0f),
          engine::Sprite::Named(std::string(SpinnerPrizePicture(prize))));

    float reach = radius * WHEEL_POINTER_REACH;
    float half = glm::radians(sweep / 2.0f);
    float margin = radius * 0.08f;
    auto& volume = segment.AddComponent<engine::BoxCollider2D>();
    // The box runs from the chord of the arc to a margin beyond the pointer circle. With 8
    // segments and a radius of 400, reach is 344, the width about 263, and the box spans y from
    // about 318 to 376 along the bisector.
    volume.size = {2.0f * reach * std::sin(half), reach * (1.0f - std::cos(half)) + margin};
    volume.offset = {0.0f, (reach * std::cos(half) + reach + margin) / 2.0f};
}

// A segment's name, upright on the outer part of the segment, above every wedge. Its box stays
// inside the segment's circle of room however the wheel rests, since it never turns.
void SegmentLabel(engine::GameObject& wheel, const std::string& text, int index, int count,
                  float radius) {
    float sweep = 360.0f / static_cast<float>(count);
    engine::GameObject& spot =
        Panel(wheel, text + " LabelSpot", Place::Centered({0, 0}, {2 * radius, 2 * radius}), CLEAR);
    spot.GetComponent<engine::Image>()->raycastTarget = false;
    // The same turn as the segment's own. The spot is centred on the wheel, so turning it swings
    // the label round to its segment.
    spot.transform().setLocalRotation(TurnedBy(-sweep * static_cast<float>(index)));
    // With a radius of 400 the box is 150 by 50, centred 320 out. Its half diagonal is about 79,
    // so even a corner pointing straight outwards ends near 399, inside the wheel.
    engine::Text& label =
        Label(spot, "SegmentLabel", text,
              Place::Centered({0, radius * 0.8f}, {radius * 0.375f, radius * 0.125f}),
              radius * 0.07f, colors::Ink);
    label.bold = true;
    label.gameObject().AddComponent<UprightLabel>();
}

}  // namespace

WheelFace PrizeWheelFace(engine::GameObject& parent, glm::vec2 centre, float radius) {
    // The rim is 44 wider than the wheel across, so a ring of 22 units shows around it.
    Shape(parent, "WheelRim", centre, glm::vec2(2 * radius + 44), RIM, DiscSprite());
    engine::GameObject& wheel =
        Panel(parent, "Wheel", Place::Centered(centre, {2 * radius, 2 * radius}), CLEAR);
    wheel.GetComponent<engine::Image>()->raycastTarget = false;
    auto prizes = SpinnerPrizes();
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        Segment(wheel, prizes[i], static_cast<int>(i), static_cast<int>(prizes.size()), radius);
    }
    // A second pass, so the label comes after the last segment and no wedge covers it.
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        if (prizes[i].segmentName == "Jackpot")
            SegmentLabel(wheel, "JACKPOT", static_cast<int>(i), static_cast<int>(prizes.size()),
                         radius);
    }
    // Made after the wheel, so the hub covers the point where the wedges meet.
    Shape(parent, "Hub", centre, glm::vec2(radius * 0.3f), RIM, DiscSprite());
    Shape(parent, "HubCap", centre, glm::vec2(radius * 0.22f), colors::Lantern, DiscSprite());

    // The pointer's tip is the point it reads; its arrow rises from there over the rim.
    glm::vec2 tip = centre + glm::vec2(0.0f, radius * WHEEL_POINTER_REACH);
    engine::GameObject& pointer = Panel(parent, "Pointer", Place::Centered(tip, {10, 10}), CLEAR);
    pointer.GetComponent<engine::Image>()->raycastTarget = false;
    pointer.setTag("ThePointer");
    // Two mirrored slivers of a square's radial fill, each within the top edge, make one arrow.
    for (bool clockwise : {true, false}) {
        engine::Image& half = Shape(pointer, clockwise ? "ArrowRight" : "ArrowLeft", {0, 0},
                                    glm::vec2(radius * 0.6f), colors::Ink, nullptr);
        half.fillMethod = engine::Image::FillMethod::Radial360;
        half.fillOrigin = engine::Image::RADIAL_TOP;
        half.fillClockwise = clockwise;
        // One eighteenth of a turn is 20 degrees, so the two halves make an arrow 40 degrees wide.
        // With a radius of 400 it rises from the tip at 344 to 464, past the rim's outer edge at
        // 422.
        half.setFillAmount(1.0f / 18.0f);
    }
    auto& volume = pointer.AddComponent<engine::CircleCollider2D>();
    // Kept tiny so the pointer reads close to a single point; a larger circle would touch two
    // segments over more of the turn near a border.
    volume.radius = 0.5f;
    volume.isTrigger = true;
    // Kinematic, so forces such as gravity do not move the pointer from its place.
    pointer.AddComponent<engine::Rigidbody2D>().bodyType = engine::Rigidbody2D::BodyType::Kinematic;
    pointer.AddComponent<SpinnerPointer>().wheel = &wheel;
    return {&wheel, &pointer};
}

// `face.pointer` must carry a SpinnerPointer, as the one from PrizeWheelFace does; it is used
// without a check.
engine::GameObject& PrizeRewardPanel(engine::GameObject& parent, const WheelFace& face,
                                     PrizeWheel& wheel) {
    // A light veil, so the stopped wheel stays in sight above the card.
    engine::GameObject& veil =
        Panel(parent, "SpinRewardPanel", Place::Fill(), {0.05f, 0.04f, 0.12f, 0.35f});
    engine::GameObject& card =
        Panel(veil, "SpinRewardCard", Place::Centered({0, -600}, {960, 560}), colors::Card);
    Label(card, "Caption", "YOUR PRIZE", Place::FromTop(24, {900, 50}), 36, colors::Dim);
    engine::Image& picture =
        Shape(card, "RewardPicture", {-330, 110}, {150, 150}, glm::vec4(1.0f), nullptr);
    wheel.rewardPicture = &picture;
    engine::Text& won =
        Label(card, "RewardText", "", Place::Centered({90, 110}, {700, 130}), 58, colors::Lantern);
    won.bold = true;
    face.pointer->GetComponent<SpinnerPointer>()->rewardText = &won;
    wheel.rewardPanelMessage =
        &Label(card, "Message", "", Place::Centered({0, -30}, {900, 100}), 36, colors::Ember);
    wheel.spinRewardPanelDismissButton =
        &Button(card, "CollectButton", "COLLECT", Place::Centered({0, -180}, {480, 150}));
    // Retry and close span x from -390 to -10 and from 70 to 370, across the collect button's -240
    // to 240, so the pair and that button cannot both be readable at once.
    wheel.retryPostButton =
        &Button(card, "RetryPostButton", "TRY AGAIN", Place::Centered({-200, -180}, {380, 140}));
    wheel.closeRewardPanelButton = &Button(card, "CloseRewardPanelButton", "CLOSE",
                                           Place::Centered({220, -180}, {300, 140}), colors::Dim);
    veil.SetActive(false);
    wheel.spinRewardPanel = &veil;
    return veil;
}

}  // namespace uikit
