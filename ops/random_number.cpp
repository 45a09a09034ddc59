#include "ops/random_number.h"

namespace {

constexpr std::uint32_t Multiplier = 22695477;
constexpr std::uint32_t Increment = 1;

constexpr std::uint32_t Advance(std::uint32_t state) { return state * Multiplier + Increment; }
constexpr int ValueOf(std::uint32_t state) { return static_cast<int>((state >> 16) & 32767); }

// Seeded with 1, one value already drawn.
constexpr std::uint32_t StartState = Advance(1);

std::uint32_t State = StartState;

// The generator advanced by Lanes steps at once: a x state + c with the
// composed multiplier and increment. States Lanes apart then follow each
// other without the steps between, so Lanes of them advance side by side.
constexpr int Lanes = 16;
struct Leap {
    std::uint32_t multiplier = 1;
    std::uint32_t increment = 0;
};
constexpr Leap LeapOfLanes()
{
    Leap leap;
    for (int i = 0; i < Lanes; ++i) {
        leap.multiplier *= Multiplier;
        leap.increment = leap.increment * Multiplier + Increment;
    }
    return leap;
}

}  // namespace

int RandomNumber()
{
    State = Advance(State);
    return ValueOf(State);
}

__attribute__((target_clones("avx2", "default")))
void DrawRandomNumbers(std::uint32_t* values, int count)
{
    // First the states that give the values, then the values in place.
    std::uint32_t state = State;
    for (int i = 0; i < count && i < Lanes; ++i)
        values[i] = state = Advance(state);
    constexpr Leap leap = LeapOfLanes();
    for (int i = Lanes; i < count; ++i)
        values[i] = values[i - Lanes] * leap.multiplier + leap.increment;
    if (count > 0)
        State = values[count - 1];
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<std::uint32_t>(ValueOf(values[i]));
}

void RestartRandomNumber() { State = StartState; }
