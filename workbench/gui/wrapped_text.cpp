/*
 * Lays out wrapped text once in a tall rectangle aligned to the top, then rounds that one size two
 * ways.
 */
#include "workbench/gui/wrapped_text.h"

#include <QFontMetricsF>

namespace wb::gui {

QSizeF LayOutWrapped(const QFont& font, int textWidth, const QString& text, int flags) {
  const int topFlags = (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
  return QFontMetricsF(font).boundingRect(QRectF(0, 0, textWidth, kWrapAreaHeight), topFlags, text).size();
}

QSize SizeSetFromTheTop(const QSizeF& laidOut) { return QRectF(QPointF(0, 0), laidOut).toAlignedRect().size(); }

int HeightCentred(const QSizeF& laidOut) {
  // With a laid-out height of 15, the top is at 524280.5. toAlignedRect spans 524280 to 524296,
  // which gives 16.
  const QRectF centred(0, (kWrapAreaHeight - laidOut.height()) / 2, laidOut.width(), laidOut.height());
  return centred.toAlignedRect().height();
}

}  // namespace wb::gui
