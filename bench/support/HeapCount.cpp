#include "support/HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

// GCC takes the malloc/free pair below for a mismatch with new/delete; it is the
// replacement itself.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

static std::atomic<long> gAllocations{0};

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

long HeapAllocations() {
    return gAllocations.load();
}
