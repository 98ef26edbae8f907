#pragma once

#include <glm/glm.hpp>
#include <string>

namespace art {

/// The hair on a figure's head.
enum class HairStyle { Short, Puffs, Ponytail, LongLoose, None };
/// What a figure wears on its head.
enum class Headwear { None, Gele, RedCap, BaseballCap, Hood, Mask };

/// How one person-shaped model looks: skin, hair, clothes and build. The runners, the Zuruzare
/// and the witch are all made from one of these.
struct FigureLook {
    std::string name;
    glm::vec4 skin{0.45f, 0.3f, 0.2f, 1.0f};
    glm::vec4 hair{0.08f, 0.06f, 0.05f, 1.0f};
    glm::vec4 top{0.9f, 0.9f, 0.9f, 1.0f};
    /// Stripes, trims and patterns on the top.
    glm::vec4 accent{0.2f, 0.2f, 0.2f, 1.0f};
    glm::vec4 bottom{0.2f, 0.2f, 0.4f, 1.0f};
    glm::vec4 shoes{0.95f, 0.95f, 0.95f, 1.0f};
    glm::vec4 headwearColour{0.8f, 0.1f, 0.1f, 1.0f};
    glm::vec4 headwearAccent{0.95f, 0.75f, 0.2f, 1.0f};
    glm::vec4 eyes{0.08f, 0.05f, 0.04f, 1.0f};
    HairStyle hairStyle = HairStyle::Short;
    Headwear headwear = Headwear::None;
    /// Sleeves down to the wrists (else the forearms show skin).
    bool longSleeves = false;
    /// Trousers down to the shoes (else the knees and shins show skin).
    bool longTrousers = false;
    /// Length of a skirt or wrapper hanging from the hips (0: none).
    float skirtLength = 0.0f;
    /// A robe from the shoulders to the ground (the witch).
    bool robe = false;
    bool beard = false;
    /// Eyes that shine in the dark (drawn unlit).
    bool glowingEyes = false;
    /// Overall size and width of the build.
    float scale = 1.0f;
    float girth = 1.0f;
};

}  // namespace art
