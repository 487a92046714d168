// The leak check at exit walks every thread's dynamic TLS blocks. Older
// LeakSanitizers take a block that starts 16 bytes into a page for a glibc 2.19
// header, read a nonsense range from the bytes before it and crash the process
// after all its tests passed. Where a block lands depends only on what was
// allocated before, so any change of code or environment could move a plugin's
// block there; this test puts one there on purpose and must still exit cleanly.

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <vector>

TEST(LeakCheckAtExit, ReadsADynamicTlsBlockThatStartsSixteenBytesIntoAPage)
{
    void* module = dlopen(CORVANE_TLS_MODULE, RTLD_NOW);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto blockAddress = reinterpret_cast<std::uintptr_t (*)()>(dlsym(module, "tlsBlockAddress"));
    ASSERT_NE(blockAddress, nullptr) << dlerror();

    // Blocks of the module's size come from the allocator one after another at
    // a fixed stride: take them until the next one would start 16 bytes into a
    // page, then let the module's first TLS access on this thread take it.
    std::vector<void*> taken;
    taken.reserve(100000);
    std::uintptr_t previous = 0;
    while (taken.size() < taken.capacity()) {
        void* block = std::malloc(sizeof(long));
        taken.push_back(block);
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        const std::uintptr_t stride = address - previous;
        previous = address;
        if (stride > 0 && stride <= 256 && (address + stride) % 4096 == 16)
            break;
    }
    const std::uintptr_t tlsBlock = blockAddress();
    for (void* block : taken)
        std::free(block);

    EXPECT_EQ(tlsBlock % 4096, 16u) << "the TLS block did not land where the check would misread it";
    // The module stays loaded, so its block is still there when the leak check runs.
}
