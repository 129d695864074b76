#pragma once
// Text wrapped into lines of a given width, measured as the toolkit's text formatting
// lays it out in a rectangle that wide and kWrapAreaHeight high. How the lines break
// does not depend on where in the rectangle they are set, so one layout tells both the
// size of the text set from the top and the height it takes centred: only the rounding
// out to whole pixels differs, a centred text starting half a pixel down when its lines
// come to an odd height.
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace wb::gui {

inline constexpr qreal kWrapAreaHeight = 1 << 20;

// The unrounded size of text laid out textWidth wide with the horizontal alignment and
// wrapping of flags (any vertical alignment in them is ignored).
QSizeF LayOutWrapped(const QFont& font, int textWidth, const QString& text, int flags);

// What the toolkit's measure of the same text gives, in whole pixels, set from the top
// of the rectangle and centred in it.
QSize SizeSetFromTheTop(const QSizeF& laidOut);
int HeightCentred(const QSizeF& laidOut);

}  // namespace wb::gui
