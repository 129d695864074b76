#pragma once
// The check part of the main window: the error window with its lines and counter, the
// check engine, and the print target PrintSehvleri prints to. The senders and the tests
// reach them through TForm1::checking().
#include <memory>

#include "complaints/app/form1.h"
#include "complaints/check/check_engine.h"
#include "workbench/core/error_log.h"
#include "workbench/gui/error_window.h"
#include "workbench/gui/print_target.h"

namespace brannoc {

struct TForm1::Checking {
  // The error window's lines and GrossErrorCount; the consolidations list their
  // missing sources in it too.
  wb::ErrorLog log;
  wb::gui::ErrorWindow* RichEdit1 = nullptr;  // hidden until a check or a consolidation shows it
  std::unique_ptr<wb::CheckHost> host;
  std::unique_ptr<check::CheckEngine> engine;
  // Where PrintSehvleri prints; null: the target the settings file names at the time
  // of printing.
  wb::gui::PrintTarget* printTarget = nullptr;
};

}  // namespace brannoc
