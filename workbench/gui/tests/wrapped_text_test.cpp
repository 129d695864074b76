/*
 * Checks that LayOutWrapped matches QFontMetrics::boundingRect for many fonts, pixel sizes,
 * weights, stretches, texts and widths. SizeSetFromTheTop must give the top-aligned size and
 * HeightCentred the vertically centred height. The test also counts the cases where those two
 * heights differ, and requires at least one, so the centred check is shown to test something the
 * top check does not.
 */
#include "workbench/gui/wrapped_text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace wb::gui {
namespace {

// One layout gives, for every font, width and text, what the toolkit's own measure of
// the text gives set from the top and centred, pixel for pixel.
TEST(WrappedText, OneLayoutGivesTheToolkitsMeasureAtTheTopAndCentred) {
  constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextExpandTabs;
  const QString texts[] = {
      QString(),
      QStringLiteral(" "),
      QStringLiteral("5"),
      QStringLiteral(" Prokurorluq"),
      QStringLiteral("Consolidation"),
      QStringLiteral("a title long enough to wrap over several lines of a narrow column"),
      QString::fromUtf8("8-1. Onlardan prokuror tərəfindən işin icraatına xitam verilib (6-cı sətirdən). İş (material)"),
      QStringLiteral("tab\tand\ttabs"),
      QStringLiteral("Averyveryverylongwordthatwillnotfitanywhere"),
  };
  int centredLower = 0;
  for (const char* family : {"DejaVu Sans", "Liberation Serif"})
    for (int pixels = 8; pixels <= 16; ++pixels)
      for (const bool bold : {false, true})
        for (const int stretch : {85, 100}) {
          QFont font(QString::fromLatin1(family));
          font.setPixelSize(pixels);
          font.setBold(bold);
          font.setStretch(stretch);
          const QFontMetrics metrics(font);
          for (const QString& text : texts)
            for (const int width : {1, 23, 57, 88, 120, 400}) {
              // The height of 1 << 20 is far more than any text needs, so only the width limits
              // the layout and the text wraps at it.
              const QRect area(0, 0, width, 1 << 20);
              const QSizeF laidOut = LayOutWrapped(font, width, text, kFlags);
              // These are the same flags with the vertical alignment replaced by AlignTop, giving
              // the size the text takes when set from the top.
              const QRect top = metrics.boundingRect(area, (kFlags & ~Qt::AlignVertical_Mask) | Qt::AlignTop, text);
              const QRect centred = metrics.boundingRect(area, kFlags, text);
              EXPECT_EQ(SizeSetFromTheTop(laidOut), top.size()) << family << " " << pixels << " " << width;
              EXPECT_EQ(HeightCentred(laidOut), centred.height()) << family << " " << pixels << " " << width;
              if (centred.height() != top.height()) ++centredLower;
            }
        }
  // If no case differed, HeightCentred could simply return the top height and still pass the check
  // above.
  EXPECT_GT(centredLower, 0) << "some texts round out to a different height centred";
}

}  // namespace
}  // namespace wb::gui
