#include "workbench/gui/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <new>
#include <system_error>

namespace wb::gui {

FontConfigurationReader::FontConfigurationReader() {
  try {
    // FcInit keeps the configuration it reads as the current one, which is what the
    // toolkit's font database asks for; a second reader would find it there.
    reader_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
}

FontConfigurationReader::~FontConfigurationReader() { Wait(); }

void FontConfigurationReader::Wait() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace wb::gui
