#pragma once
// Progress of a running operation: about fifty steps over the pixels it
// visits, so that a progress bar repaints fifty times, not once per pixel.
#include <cstdint>

// Told when the bar goes back to its start and when it moves one step.
class ProgressListener {
public:
    virtual ~ProgressListener() = default;
    virtual void ProgressReset() {}
    virtual void ProgressStep() {}
};

class OperationProgress {
public:
    explicit OperationProgress(ProgressListener* listener = nullptr) : listener_(listener) {}

    int ProgressArea = 0;
    int ProgressStep = 0;
    int ProgressCounter = 0;

    // Sets the area from the differences of the selection's bounds (not its
    // pixel counts), the step as a fiftieth of it, and the counter to 0.
    void Start(int left, int top, int right, int bottom);

    // One visited pixel: the bar moves whenever the counter has reached the
    // step. With a step of 0 or less it therefore moves once, at the first.
    void ProgressTick()
    {
        if (ProgressCounter == ProgressStep) {
            ProgressCounter = 0;
            Advance();
        }
        ++ProgressCounter;
    }
    // The same as count ProgressTick calls.
    void ProgressTicks(std::int64_t count);

    void Advance()
    {
        if (listener_)
            listener_->ProgressStep();
    }
    void Reset()
    {
        if (listener_)
            listener_->ProgressReset();
    }

private:
    ProgressListener* listener_;
};
