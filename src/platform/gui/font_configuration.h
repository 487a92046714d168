#pragma once

#include <thread>

namespace platform {

// Reads the machine's font configuration on a thread of its own from its
// making on, so that the first use of a font finds it read. The result is
// the same whether or not the read is done by then: the configuration is
// read once, by whoever comes first.
class FontConfigurationReader {
public:
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

    // Returns once the configuration is read.
    void wait();

private:
    std::thread m_thread;
};

} // namespace platform
