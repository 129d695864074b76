#pragma once
// A round trip to the X server the application's windows are on: once it returns,
// the server has handled every request sent to it before, the pictures of the
// windows that the toolkit has flushed among them.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>

namespace testing_display {

// Waits until the X server has handled every request sent so far (nothing on other
// platforms).
inline void RoundTripToTheDisplay() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace testing_display
