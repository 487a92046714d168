#include "platform/gui/font_configuration.h"

#include <clocale>
#include <fontconfig/fontconfig.h>
#include <locale.h>

namespace platform {

FontConfigurationReader::FontConfigurationReader()
    : m_thread([] {
          // The configuration's numbers are read with the C library's locale,
          // and the application object sets the process's locale from the
          // environment meanwhile, on the GUI thread. This thread reads in a
          // locale of its own, which nothing changes under it: C, the locale
          // the configuration files are written in.
          const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
          const locale_t previous = c ? ::uselocale(c) : locale_t(0);
          FcInit();
          if (c) {
              ::uselocale(previous);
              ::freelocale(c);
          }
      })
{
}

FontConfigurationReader::~FontConfigurationReader() { wait(); }

void FontConfigurationReader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
