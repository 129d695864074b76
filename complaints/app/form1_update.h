#pragma once
// The self-update part of the main window: the progress bar shown while a new build
// downloads, the user's proxy switch, and the seams the update goes through. The
// tests reach them through TForm1::updating().
#include <QProgressBar>
#include <string>
#include <string_view>

#include "complaints/app/form1.h"
#include "complaints/model/settings_file.h"
#include "workbench/core/settings.h"
#include "workbench/window_net/update_window.h"

namespace brannoc {

// The program file and the download beside it, in the program's folder.
inline constexpr std::string_view kUpdateProgramFile = "brannoc";
inline constexpr std::string_view kUpdateDownloadFile = "Project11.tmp";

// The user's proxy switch ([update] proxy_enable in the settings file; only the value
// 1 switches it on) and the proxy of the local network it sends the update's requests
// through ([update] lan_proxy, a host name; the port is always 8090).
inline constexpr int kLanProxyPort = 8090;
struct ProxySwitch {
  bool on = false;
  std::string proxy;  // "host:8090" while on and a host is given; otherwise empty
};
// A value that is not a whole number cannot be read: std::runtime_error.
ProxySwitch ReadProxySwitch(const wb::Settings& settings);

// The seams the update goes through (wb::gui::UpdateSeams) and the progress bar.
struct TForm1::Updating : wb::gui::UpdateSeams {
  QProgressBar* ProgressBar3 = nullptr;  // hidden until a download begins

  // The proxy the last check chose (empty: none).
  std::string proxy;
};

}  // namespace brannoc
