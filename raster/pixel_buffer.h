#pragma once
// One contiguous, zero-initialised block of 32-bit pixels. Large blocks are
// mapped with huge pages requested, so that the first write costs fewer
// faults; under AddressSanitizer every block comes from the heap. A block
// that cannot be had throws std::bad_alloc.
#include <cstddef>
#include <cstdint>

class PixelBuffer {
public:
    explicit PixelBuffer(std::size_t pixelCount);
    ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    std::uint32_t* Data() { return data_; }
    const std::uint32_t* Data() const { return data_; }
    std::size_t Bytes() const { return pixelCount_ * sizeof(std::uint32_t); }

private:
    void Allocate();

    std::size_t pixelCount_;
    std::uint32_t* data_ = nullptr;
    void* mapping_ = nullptr;   // start of the mapping for large blocks
    std::size_t mappingBytes_ = 0;
};

// The bytes of pixels that all live buffers together hold.
std::size_t PixelBytesInUse();

// For tests of running out of memory: after the given number of further
// blocks have been allocated, the next one fails with std::bad_alloc, once.
// A negative number cancels a failure still pending.
void FailPixelAllocationAfter(int successes);
// True while that failure has not happened yet.
bool PixelAllocationFailurePending();
