#pragma once
// Platform services on Qt: modal message boxes, the beeper and ending the process.
#include <QWidget>
#include <chrono>
#include <functional>
#include <string>

#include "workbench/core/platform.h"
#include "workbench/core/tones.h"
#include "workbench/core/transport_module.h"

namespace wb::gui {

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent) : parent_(parent) {}
  MessageAnswer Show(std::string_view text, std::string_view caption, MessageButtons buttons) override;

 private:
  QWidget* parent_;
};

// Each beep a tone of its pitch and length through the desktop's sound server, one
// after the other, without holding up the window; where no server answers, or the
// sound output cannot be loaded, the bell instead, once per beep.
class QtBeeper : public Beeper {
 public:
  // server: as PulseToneSink's, empty for the desktop's own. bell is called on the
  // queue's thread (on Finish's for the beeps it gives up).
  explicit QtBeeper(std::string server = {}, std::function<void()> bell = RingTheBell);

  void Beep(int frequencyHz, int durationMs) override { queue_.Beep(frequencyHz, durationMs); }
  // For the tests: see QueuedBeeper.
  bool WaitUntilQuiet(std::chrono::milliseconds timeout) { return queue_.WaitUntilQuiet(timeout); }

  // Before the program ends, on the application's thread: the beeps given so far sound
  // to their end, for as long as their tones last and kEndGrace besides
  // (QueuedBeeper::Drain); the bell rings for each that did not sound by then, here and
  // now, as it does for those whose bell had not yet reached this thread. False when
  // beeps were given up.
  bool Finish();
  static constexpr std::chrono::milliseconds kEndGrace{2000};

  // The display's bell (QApplication::beep), rung on the application's thread from any
  // thread.
  static void RingTheBell();
  // For the tests: the bells RingTheBell was given that the application's thread has
  // not rung yet.
  static int BellsOwed();

 private:
  ModuleToneSink sink_;
  QueuedBeeper queue_;
};

// Ends the process once the beeps given so far have sounded (QtBeeper::Finish),
// skipping static destructors and Qt's clean-up.
class ImmediateProcessEnder : public ProcessEnder {
 public:
  explicit ImmediateProcessEnder(QtBeeper& beeper) : beeper_(beeper) {}
  void Exit(int code) override;

 private:
  QtBeeper& beeper_;
};

}  // namespace wb::gui
