#include "engine/Random.h"

#include <cmath>

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> draw(min, max - 1);
    return draw(generator);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // uniform_real_distribution is half-open; stepping the bound up by one ulp includes `max`.
    std::uniform_real_distribution<float> draw(min, std::nextafter(max, max + 1.0f));
    float value = draw(generator);
    return value > max ? max : value;
}

}  // namespace engine
