#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#include <sanitizer/allocator_interface.h>
#define PIPSTONE_SANITIZER_HEAP 1
#endif
#endif

namespace Pipstone {

/// The bytes that the process holds from the heap now, so that a test can see a table give back what it held.
inline std::size_t HeapBytes()
{
#ifdef PIPSTONE_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

} // namespace Pipstone
