#include "ops/random_number.h"

#include "ops/vectorisation.h"

namespace {

constexpr std::uint32_t Multiplier = 22695477;
constexpr std::uint32_t Increment = 1;

constexpr std::uint32_t Advance(std::uint32_t state) { return state * Multiplier + Increment; }
constexpr int ValueOf(std::uint32_t state) { return static_cast<int>((state >> 16) & 32767); }

// Seeded with 1, one value already drawn.
constexpr std::uint32_t StartState = Advance(1);

thread_local std::uint32_t State = StartState;

// Several steps at once: a x state + c with the composed multiplier and
// increment.
struct Leap {
    std::uint32_t multiplier = 1;
    std::uint32_t increment = 0;

    constexpr std::uint32_t From(std::uint32_t state) const { return state * multiplier + increment; }
    // This leap, then the other.
    constexpr Leap Then(const Leap& other) const
    {
        return {multiplier * other.multiplier, increment * other.multiplier + other.increment};
    }
};

constexpr Leap LeapOf(std::uint64_t steps)
{
    Leap leap, power{Multiplier, Increment};
    for (; steps != 0; steps >>= 1) {
        if (steps & 1)
            leap = leap.Then(power);
        power = power.Then(power);
    }
    return leap;
}

// States Lanes apart follow each other without the steps between, so Lanes
// of them advance side by side.
constexpr int Lanes = 16;

}  // namespace

int RandomNumber()
{
    State = Advance(State);
    return ValueOf(State);
}

QUORREL_VECTOR_CLONES
void DrawRandomNumbers(std::uint32_t* values, int count)
{
    // First the states that give the values, then the values in place.
    std::uint32_t state = State;
    for (int i = 0; i < count && i < Lanes; ++i)
        values[i] = state = Advance(state);
    constexpr Leap leap = LeapOf(Lanes);
    for (int i = Lanes; i < count; ++i)
        values[i] = leap.From(values[i - Lanes]);
    if (count > 0)
        State = values[count - 1];
    for (int i = 0; i < count; ++i)
        values[i] = static_cast<std::uint32_t>(ValueOf(values[i]));
}

void RestartRandomNumber() { State = StartState; }

std::uint32_t StartingRandomNumberState() { return StartState; }

std::uint32_t RandomNumberState() { return State; }

void SetRandomNumberState(std::uint32_t state) { State = state; }

std::uint32_t RandomNumberStateAfter(std::uint32_t state, std::uint64_t count) { return LeapOf(count).From(state); }
