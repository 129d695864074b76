#include "workbench/gui/font_configuration.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>

namespace wb::gui {
namespace {

TEST(FontConfigurationReader, WaitingTwiceOrNeverEndsTheReadCleanly) {
  {
    FontConfigurationReader waited;
    waited.Wait();
    waited.Wait();
  }
  { FontConfigurationReader dropped; }  // its thread is joined, not left running
  // The toolkit finds the fonts the programs draw with.
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
}

}  // namespace
}  // namespace wb::gui
