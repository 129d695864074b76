#pragma once
// How many threads the toolkit's raster painter uses beside the window's own.
//
// The painter hands every tall fill that is not of one plain colour (the gradient of a
// tall scroll bar, say) to a pool of threads, as many as there are processors, and
// waits for them. For the fills a window makes, starting and waking those threads costs
// more than the fills themselves: on eight processors the grid's scroll bar took 7.7 ms
// to draw the first time and 0.7 ms after, against 1.8 ms and 0.3 ms with one thread.
// The pool is made when a fill first asks for it and takes its size from the processors
// the asking thread may run on then.

namespace wb::gui {

// Makes the pool with one thread: a small fill asks for it while the calling thread is
// held to the processor it runs on; afterwards both threads may run on any processor
// the calling thread could before. Once the pool is made this changes nothing. Call it on the window's thread, once the
// application object exists.
void UseOnePaintThread();

}  // namespace wb::gui
