#pragma once

namespace engine {
class GameObject;
}

namespace art {

/// The models of the run's pursuers and pests, each with its animator, poser and shadow.
class CreatureModels {
  public:
    /// The Zuruzare: a tall masquerade in a carved mask and a raffia mane, a stick in the right
    /// hand.
    static void BuildZuruzare(engine::GameObject& root);
    /// The witch: hooded robe, long grey hair, glowing red eyes, a bow in the left hand.
    static void BuildWitch(engine::GameObject& root);
    /// The monkey: brown, on all fours, a long curling tail.
    static void BuildMonkey(engine::GameObject& root);
};

}  // namespace art
