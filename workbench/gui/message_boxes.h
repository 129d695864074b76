#pragma once
// Platform services on Qt: modal message boxes, the beeper and ending the process.
#include <QWidget>

#include "workbench/core/platform.h"

namespace wb::gui {

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent) : parent_(parent) {}
  MessageAnswer Show(std::string_view text, std::string_view caption, MessageButtons buttons) override;

 private:
  QWidget* parent_;
};

// Qt cannot choose a tone: the beep sounds the system bell and names the tone on
// standard error.
class QtBeeper : public Beeper {
 public:
  void Beep(int frequencyHz, int durationMs) override;
};

// Ends the process at once, skipping static destructors and Qt's clean-up.
class ImmediateProcessEnder : public ProcessEnder {
 public:
  void Exit(int code) override;
};

}  // namespace wb::gui
