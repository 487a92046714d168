// A module with thread-local data, loaded after start-up as the image-format
// plugins' libraries are, so each thread's block of it comes from malloc.
#include <cstdint>

namespace {
thread_local long t_counter = 0;
}

extern "C" __attribute__((visibility("default"))) std::uintptr_t tlsBlockAddress()
{
    ++t_counter;
    return reinterpret_cast<std::uintptr_t>(&t_counter);
}
