#include "platform/gui/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace platform {

FontConfigurationReader::FontConfigurationReader() : m_thread([] { FcInit(); }) {}

FontConfigurationReader::~FontConfigurationReader() { wait(); }

void FontConfigurationReader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
