#pragma once
// The window's backing image: the picture of the whole window the toolkit paints into
// and hands to the screen, made when the window is first painted at a size and filled
// at once. Maximised at 1920x1080 it is 8 MB, and the system supplies fresh memory page
// by page, each page on its first touch with a fault of its own: on this kind of
// virtual machine filling a new image of that size took 23 ms, about a quarter of the
// programs' whole start, and 6 ms when the system was asked for it in large pages.

class QWidget;

namespace wb::gui {

// From now on, whenever window is about to be painted at a size its backing image does
// not have, the image is made at the window's size first and the system is asked to
// supply it in large pages (where it cannot, it supplies small ones, as before); the
// whole window is then painted, as the toolkit paints it after a change of size. What
// is drawn is unchanged. Call it once the window is shown.
void UseLargePagesForBackingImage(QWidget& window);

}  // namespace wb::gui
