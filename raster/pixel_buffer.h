#pragma once
// One contiguous block of 32-bit pixels, zero-initialised unless its owner
// is about to overwrite it. Large blocks are mapped with huge pages
// requested: the system then zeroes and maps 24 pages for 48 MB, not 12 000,
// and the first write to them takes about 3 memcpys of the picture where in
// small pages it takes 30 to 50 (build/bench/command_latency_bench,
// FreshMemory). Under AddressSanitizer every block comes from the heap. A
// block that cannot be had throws std::bad_alloc.
#include <cstddef>
#include <cstdint>

class PixelBuffer {
public:
    // Undefined: the owner writes every pixel before reading any, so a heap
    // block is not cleared first (mapped pages come zeroed all the same).
    enum class Contents { Zeroed, Undefined };

    explicit PixelBuffer(std::size_t pixelCount, Contents contents = Contents::Zeroed);
    ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    std::uint32_t* Data() { return data_; }
    const std::uint32_t* Data() const { return data_; }
    std::size_t Bytes() const { return pixelCount_ * sizeof(std::uint32_t); }

private:
    void Allocate(Contents contents);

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
