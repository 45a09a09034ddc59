#pragma once
// The program's pseudo-random generator, a linear congruential generator of
// one program-wide state: state = state x 22695477 + 1 (mod 2^32), giving
// bits 16 to 30 of the state. At start the state is 1 and one value has been
// drawn and thrown away; nothing reseeds it, so a run's first draws are the
// same in every run and later draws continue the sequence.
// The program and the command line draw on one thread; each thread has a
// state of its own, so that the Python module's pictures, each carrying its
// own state from one run to the next, can be worked on in threads at once.
#include <cstdint>

// The next value, 0..32767.
int RandomNumber();
// The next count values, exactly as count calls of RandomNumber give them.
void DrawRandomNumbers(std::uint32_t* values, int count);
// Puts the generator back to its state at start, as a fresh run has it.
void RestartRandomNumber();
// That state at start.
std::uint32_t StartingRandomNumberState();

// The generator's state, for a run that draws its values in another order
// than it uses them: it sets the state to where each part of its draws
// begins, and at the end to where all of them end.
std::uint32_t RandomNumberState();
void SetRandomNumberState(std::uint32_t state);
// The state count draws after the given one, found without drawing them.
std::uint32_t RandomNumberStateAfter(std::uint32_t state, std::uint64_t count);
