/*
 * Each fake answers from public fields a test sets beforehand and keeps every call in public
 * vectors for checks afterwards. The clock returns whatever its date and time fields hold at the
 * moment of the call. The message boxes take answers from a queue, and the process ender only
 * records exit codes.
 */
#pragma once
// Fakes of the platform services: they record what the program did and answer as told.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "workbench/core/platform.h"

namespace testing_fakes {

class FakeClock : public wb::Clock {
 public:
  // Unless a test passes or assigns others, it sees these fixed values.
  explicit FakeClock(wb::Date d = {2026, 12, 13}, wb::TimeOfDay t = {9, 30, 0}) : date(d), time(t) {}
  wb::Date Today() const override { return date; }
  wb::TimeOfDay Now() const override { return time; }
  wb::Date date;
  wb::TimeOfDay time;
};

struct Beep {
  int frequencyHz, durationMs;
  // The defaulted equality lets a test compare the recorded beeps with an expected list.
  bool operator==(const Beep&) const = default;
};

class FakeBeeper : public wb::Beeper {
 public:
  void Beep(int frequencyHz, int durationMs) override { beeps.push_back({frequencyHz, durationMs}); }
  std::vector<testing_fakes::Beep> beeps;
};

struct ShownMessage {
  std::string text, caption;
  wb::MessageButtons buttons;
};

class FakeMessageBoxes : public wb::MessageBoxes {
 public:
  wb::MessageAnswer Show(std::string_view text, std::string_view caption, wb::MessageButtons buttons) override {
    shown.push_back({std::string(text), std::string(caption), buttons});
    // With the queue empty, a YesNo box gets Yes and any other gets Ok; otherwise each box takes
    // the next queued answer.
    if (answers.empty()) return buttons == wb::MessageButtons::YesNo ? wb::MessageAnswer::Yes : wb::MessageAnswer::Ok;
    const wb::MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // The message texts alone, in the order they were shown.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : shown) texts.push_back(m.text);
    return texts;
  }
  std::vector<ShownMessage> shown;
  std::deque<wb::MessageAnswer> answers;
};

// Records the exit codes; the caller returns after Exit as it must in any case.
class FakeProcessEnder : public wb::ProcessEnder {
 public:
  void Exit(int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

}  // namespace testing_fakes
