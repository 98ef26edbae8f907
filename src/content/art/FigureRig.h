#pragma once

namespace art {

/// Names of the joints of a person-shaped model, as paths from the object that carries its
/// animator. Carried objects that game code looks up by name hang from the same object.
struct FigureRig {
    static constexpr const char* MODEL = "Model";
    static constexpr const char* BODY = "Model/Body";
    static constexpr const char* HIPS = "Model/Body/Hips";
    static constexpr const char* TORSO = "Model/Body/Torso";
    static constexpr const char* HEAD = "Model/Body/Torso/Head";
    static constexpr const char* ARM_LEFT = "Model/Body/Torso/ArmL";
    static constexpr const char* FOREARM_LEFT = "Model/Body/Torso/ArmL/ForearmL";
    static constexpr const char* ARM_RIGHT = "Model/Body/Torso/ArmR";
    static constexpr const char* FOREARM_RIGHT = "Model/Body/Torso/ArmR/ForearmR";
    static constexpr const char* LEG_LEFT = "Model/Body/LegL";
    static constexpr const char* SHIN_LEFT = "Model/Body/LegL/ShinL";
    static constexpr const char* FOOT_LEFT = "Model/Body/LegL/ShinL/FootL";
    static constexpr const char* LEG_RIGHT = "Model/Body/LegR";
    static constexpr const char* SHIN_RIGHT = "Model/Body/LegR/ShinR";
    static constexpr const char* FOOT_RIGHT = "Model/Body/LegR/ShinR/FootR";
    /// Where something held in the right or left hand hangs.
    static constexpr const char* HAND_RIGHT = "Model/Body/Torso/ArmR/ForearmR/HandR";
    static constexpr const char* HAND_LEFT = "Model/Body/Torso/ArmL/ForearmL/HandL";
};

}  // namespace art
