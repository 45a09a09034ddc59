// The program's pseudo-random generator: its sequence from the start state,
// and the batch drawing that must give the same numbers as single draws.
#include "ops/random_number.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(RandomNumber, FromTheStartStateGivesTheKnownSequence)
{
    RestartRandomNumber();
    const std::vector<int> drawn = {RandomNumber(), RandomNumber(), RandomNumber(), RandomNumber()};
    EXPECT_EQ(drawn, (std::vector<int>{130, 10982, 1090, 11656}));

    // The state after the first draws, as the generator's rule gives it: from
    // 1, one value thrown away and four drawn.
    std::uint32_t state = 1;
    for (int i = 0; i < 5; ++i)
        state = state * 22695477u + 1u;
    EXPECT_EQ(RandomNumber(), int(((state * 22695477u + 1u) >> 16) & 32767));
}

TEST(RandomNumber, BatchesGiveTheNumbersOfSingleDrawsAndContinueTheSequence)
{
    for (int count : {0, 1, 15, 16, 17, 31, 32, 33, 1000}) {
        SCOPED_TRACE(count);
        RestartRandomNumber();
        RandomNumber();   // start the batch at an odd place
        std::vector<int> single(count + 3);
        for (int& value : single)
            value = RandomNumber();

        RestartRandomNumber();
        RandomNumber();
        std::vector<std::uint32_t> batch(count);
        DrawRandomNumbers(batch.data(), count);
        std::vector<int> drawn(batch.begin(), batch.end());
        for (int i = 0; i < 3; ++i)
            drawn.push_back(RandomNumber());
        EXPECT_EQ(drawn, single);
    }
}

}  // namespace
