#include "raster/pixel_buffer.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUORREL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORREL_ADDRESS_SANITIZER 1
#endif
#endif

namespace {
constexpr std::size_t HugePage = 2u << 20;
// Below this a plain heap block is cheaper than a mapping. AddressSanitizer
// guards only heap blocks, so under it every raster comes from the heap and
// an access past a raster's end is reported.
#ifdef QUORREL_ADDRESS_SANITIZER
constexpr std::size_t MappingThreshold = SIZE_MAX;
#else
constexpr std::size_t MappingThreshold = 1u << 20;
#endif

std::atomic<std::size_t> BytesInUse{0};
std::atomic<int> AllocationsBeforeFailure{-1};   // negative: none fails

// The test hook's failure, as if memory had run out.
void FailWhenCountedDown()
{
    const int left = AllocationsBeforeFailure.load();
    if (left < 0)
        return;
    AllocationsBeforeFailure.store(left - 1);
    if (left == 0)
        throw std::bad_alloc();
}
}  // namespace

std::size_t PixelBytesInUse() { return BytesInUse.load(); }

void FailPixelAllocationAfter(int successes) { AllocationsBeforeFailure.store(successes < 0 ? -1 : successes); }

bool PixelAllocationFailurePending() { return AllocationsBeforeFailure.load() >= 0; }

PixelBuffer::PixelBuffer(std::size_t pixelCount, Contents contents) : pixelCount_(pixelCount)
{
    Allocate(contents);
    BytesInUse += Bytes();
}

void PixelBuffer::Allocate(Contents contents)
{
    FailWhenCountedDown();
    const std::size_t bytes = Bytes();
    if (bytes < MappingThreshold) {
        const std::size_t count = pixelCount_ ? pixelCount_ : 1;
        data_ = static_cast<std::uint32_t*>(contents == Contents::Zeroed ? std::calloc(count, sizeof(std::uint32_t))
                                                                          : std::malloc(count * sizeof(std::uint32_t)));
        if (!data_)
            throw std::bad_alloc();
        return;
    }
    // Map a little more than needed so the pixels can start on a huge-page
    // boundary; the kernel hands out zeroed pages.
    mappingBytes_ = bytes + HugePage;
    mapping_ = mmap(nullptr, mappingBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw std::bad_alloc();
    }
    auto address = reinterpret_cast<std::uintptr_t>(mapping_);
    auto aligned = (address + HugePage - 1) & ~(std::uintptr_t(HugePage) - 1);
    data_ = reinterpret_cast<std::uint32_t*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(data_, (bytes + HugePage - 1) & ~(HugePage - 1), MADV_HUGEPAGE);
#endif
}

PixelBuffer::~PixelBuffer()
{
    BytesInUse -= Bytes();
    if (mapping_)
        munmap(mapping_, mappingBytes_);
    else
        std::free(data_);
}
