#pragma once
// How many threads the toolkit's raster painter uses beside the window's own.
//
// The painter hands every tall fill that is not of one plain colour (the gradient of a
// tall scroll bar, say) to the application's global thread pool, in bands, and waits
// for them. The pool grows to as many threads as there are processors. For the fills a
// window makes, starting and waking those threads costs more than the fills
// themselves: on eight processors the grid's scroll bar took 7.7 ms to draw the first
// time and 0.7 ms after, against 1.8 ms and 0.3 ms with one thread.

namespace wb::gui {

// Limits the global thread pool to one thread and starts that thread, so that the
// first fill finds it running. Call it on the window's thread, once the application
// object exists; calling it again changes nothing.
void UseOnePaintThread();

}  // namespace wb::gui
