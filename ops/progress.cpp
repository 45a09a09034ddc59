#include "ops/progress.h"

void OperationProgress::Start(int left, int top, int right, int bottom)
{
    ProgressArea = (right - left) * (bottom - top);
    ProgressStep = ProgressArea / 50;
    ProgressCounter = 0;
}

void OperationProgress::ProgressTicks(std::int64_t count)
{
    if (count <= 0)
        return;
    if (ProgressStep <= 0) {
        // The counter only grows, so the bar moves at most once: at the tick
        // that finds the counter equal to the step.
        if (ProgressCounter == ProgressStep) {
            ProgressCounter = 0;
            Advance();
        }
        ProgressCounter = static_cast<int>(ProgressCounter + count);
        return;
    }
    // Ticks until the counter next reaches the step, then one advance every
    // ProgressStep ticks.
    const std::int64_t untilFirst = ProgressStep - ProgressCounter + 1;
    if (count < untilFirst) {
        ProgressCounter = static_cast<int>(ProgressCounter + count);
        return;
    }
    const std::int64_t rest = count - untilFirst;
    const std::int64_t advances = 1 + rest / ProgressStep;
    ProgressCounter = static_cast<int>(1 + rest % ProgressStep);
    // A bar has 50 steps; advances past its end change nothing.
    for (std::int64_t i = 0; i < advances && i <= 50; ++i)
        Advance();
}
