#pragma once
// The outside effects every handler reaches through: each has a real implementation
// for the programs and a fake in testing/ for the tests.
#include <string>
#include <string_view>

namespace wb {

struct Date {
  int year = 0;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const Date&) const = default;
};

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date Today() const = 0;
  virtual TimeOfDay Now() const = 0;
};

// The system clock in local time.
class SystemClock : public Clock {
 public:
  Date Today() const override;
  TimeOfDay Now() const override;
};

class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep(int frequencyHz, int durationMs) = 0;
};

enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Modal message boxes. Texts are UTF-8 as the program shows them.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageAnswer Show(std::string_view text, std::string_view caption = {},
                             MessageButtons buttons = MessageButtons::Ok) = 0;
};

// Ends the process at once; does not return in the real program.
class ProcessEnder {
 public:
  virtual ~ProcessEnder() = default;
  virtual void Exit(int code) = 0;
};

}  // namespace wb
