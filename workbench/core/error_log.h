#pragma once
// The error list of a check: the lines the error window shows, each in the colour and
// weight that were current when it was appended, the two error counters the senders
// read, the line appenders the rules write through, and the writer of "Sehvler.txt".
// Plain C++: the rules, the consolidation and both programs' checks use it without
// widgets; the error window only shows it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbench/system/file_io.h"

namespace wb {

// The colours a line can be drawn in. Navy is the window's own font colour, current
// until a command sets another.
enum class LineColour { Navy, Red, Blue, Green, Fuchsia };

struct ErrorLine {
  std::string text;  // UTF-8 as stored (the Cyrillic letters stand for Windows-1251 bytes)
  LineColour colour = LineColour::Navy;
  bool bold = false;
  bool operator==(const ErrorLine&) const = default;
};

// What the window showing a log is told.
class ErrorLogObserver {
 public:
  virtual ~ErrorLogObserver() = default;
  virtual void LineAppended(const ErrorLine& line) = 0;
  virtual void Cleared() = 0;
  virtual void FontSizeChanged(int points) = 0;
  // The log is being destroyed: the observer must not reach it any more.
  virtual void LogDestroyed() {}
};

class ErrorLog {
 public:
  static constexpr int kDefaultFontSize = 11;  // points: 15 pixels at 96 dpi

  ErrorLog() = default;
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  ~ErrorLog() {
    if (observer_ != nullptr) observer_->LogDestroyed();
  }

  // Lines are only appended, each in the current colour and weight; earlier lines
  // never change.
  void Append(std::string_view line);
  // Removes every line; the current colour, weight, font size and counters stay.
  void Clear();
  const std::vector<ErrorLine>& Lines() const { return lines_; }
  // How often the log has been cleared: lines counted before a clear are gone.
  std::size_t Clears() const { return clears_; }
  // The lines joined by "\n" (no line break after the last).
  std::string Text() const;

  void SetColour(LineColour colour) { colour_ = colour; }
  LineColour Colour() const { return colour_; }
  void SetBold(bool bold) { bold_ = bold; }
  bool Bold() const { return bold_; }
  // The observer hears of a size only when it differs from the last one it was
  // told (its first is always told).
  void SetFontSize(int points);
  int FontSize() const { return fontSize_; }

  // One observer at a time (the window); null detaches it.
  void SetObserver(ErrorLogObserver* observer) {
    observer_ = observer;
    toldFontSize_ = kNoFontSizeTold;
  }

  // The error counters: process-wide signed 32-bit integers, 0 at start. Every
  // check resets them; whether a counter is 0 is all its readers ask. Raising and
  // lowering wrap around instead of overflowing.
  std::int32_t GrossErrorCount = 0;
  std::int32_t Form1EMErrorCount = 0;
  void RaiseGross() { GrossErrorCount = Wrapped(GrossErrorCount, 1); }
  void LowerGross() { GrossErrorCount = Wrapped(GrossErrorCount, -1); }
  void RaiseForm1EM() { Form1EMErrorCount = Wrapped(Form1EMErrorCount, 1); }
  void ResetCounters() { GrossErrorCount = Form1EMErrorCount = 0; }

 private:
  static std::int32_t Wrapped(std::int32_t value, std::int32_t delta) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
  }

  std::vector<ErrorLine> lines_;
  std::size_t clears_ = 0;
  LineColour colour_ = LineColour::Navy;
  bool bold_ = false;
  static constexpr int kNoFontSizeTold = -1;

  int fontSize_ = kDefaultFontSize;
  int toldFontSize_ = kNoFontSizeTold;  // the size the observer last heard of
  ErrorLogObserver* observer_ = nullptr;
};

// ---- "Sehvler.txt" ----

inline constexpr std::string_view kErrorListFileName = "Sehvler.txt";

// The log's text as the file holds it: each line in Windows-1251 followed by CR LF.
std::string ErrorListFileBytes(const ErrorLog& log);

// Writes the log into folder / "Sehvler.txt", replacing the file. Throws
// std::runtime_error (the file-creation error) when it cannot be written.
void WriteErrorListFile(const ErrorLog& log, const std::filesystem::path& folder);

// "Sehvler.txt" as a run over many units writes it: again after every unit, each time
// with the log's lines so far. The first write replaces the file as
// WriteErrorListFile does; each later one appends only the lines added to the log
// since the last (a log cleared in between is written whole again), so the file
// holds the same bytes as a rewrite would. A write that fails throws as
// WriteErrorListFile does and leaves the file as the last write that worked left it.
// The appended lines are synced when the writer goes.
class ErrorListFileWriter {
 public:
  explicit ErrorListFileWriter(std::filesystem::path folder);
  ~ErrorListFileWriter();
  ErrorListFileWriter(const ErrorListFileWriter&) = delete;
  ErrorListFileWriter& operator=(const ErrorListFileWriter&) = delete;

  void Write(const ErrorLog& log);

 private:
  [[noreturn]] void Fail();
  void Close();

  std::filesystem::path path_;
  WritableFile file_;           // open for appending after the first write
  std::size_t linesWritten_ = 0;
  std::size_t bytesWritten_ = 0;
  std::size_t clears_ = 0;  // the log's clear count at the last whole write
};

// The writer of one run, reachable through slot while the run lasts (null after).
class ErrorListFileRun {
 public:
  ErrorListFileRun(std::filesystem::path folder, ErrorListFileWriter*& slot) : writer_(std::move(folder)), slot_(slot) {
    slot_ = &writer_;
  }
  ~ErrorListFileRun() { slot_ = nullptr; }
  ErrorListFileRun(const ErrorListFileRun&) = delete;
  ErrorListFileRun& operator=(const ErrorListFileRun&) = delete;

 private:
  ErrorListFileWriter writer_;
  ErrorListFileWriter*& slot_;
};

// ---- the appenders ----

// A row or column label that a message prints, as text, in a number's or a text's place.
struct Label {
  std::string text;
  bool operator==(const Label&) const = default;
};

// A text piece of a message line.
class MessageText {
 public:
  MessageText(const char* text) : text_(text) {}                              // NOLINT: implicit by design
  MessageText(std::string_view text) : text_(text) {}                         // NOLINT
  MessageText(const std::string& text) : text_(text) {}                       // NOLINT
  MessageText(const Label& label) : text_(label.text), isLabel_(true) {}      // NOLINT
  std::string_view text() const { return text_; }
  bool isLabel() const { return isLabel_; }

 private:
  std::string_view text_;
  bool isLabel_ = false;
};

// A number piece: a signed 32-bit integer written in decimal, or a label printed as
// text in the number's place. A double never passes as a number.
class MessageNumber {
 public:
  MessageNumber(std::int32_t value) : text_(std::to_string(value)), value_(value) {}  // NOLINT
  MessageNumber(const Label& label) : text_(label.text), isLabel_(true) {}            // NOLINT
  MessageNumber(double) = delete;
  MessageNumber(float) = delete;
  MessageNumber(long double) = delete;
  const std::string& text() const { return text_; }
  bool isLabel() const { return isLabel_; }
  std::int32_t value() const { return value_; }  // 0 for a label

 private:
  std::string text_;
  std::int32_t value_ = 0;
  bool isLabel_ = false;
};

// The message line holds at most this many characters; the rest of a longer line is
// dropped (no rule writes one).
inline constexpr std::size_t kMessageLineCapacity = 260;

// Each appender: builds the line from its pieces in order, appends it in the current
// colour and weight, raises GrossErrorCount by one, appends the line " " and makes
// red the current colour. The line and its blank line always come as a pair.
void AddCheckMessage(ErrorLog& log, MessageText t1, MessageNumber n1, MessageText t2);
void AddCheckMessage2(ErrorLog& log, MessageText t1, MessageNumber n1, MessageText t2, MessageNumber n2,
                      MessageText t3);
void AddCheckMessage3(ErrorLog& log, MessageText t1, MessageNumber n1, MessageText t2, MessageNumber n2,
                      MessageText t3, MessageNumber n3, MessageText t4);
void AddCheckMessage4(ErrorLog& log, MessageText t1, MessageNumber n1, MessageText t2, MessageNumber n2,
                      MessageText t3, MessageNumber n3, MessageText t4, MessageNumber n4, MessageText t5);
void AddCheckMessageText(ErrorLog& log, MessageText t1, MessageText t2, MessageText t3, MessageNumber n1,
                         MessageText t4, MessageNumber n2, MessageText t5);

// The line an appender would write for these pieces (texts and numbers in order),
// cut to the line's capacity. Shared by the appenders and the rule recorder.
std::string BuildMessageLine(std::initializer_list<std::string_view> pieces);

// What every appender does with a built line: the line, the count (unless counted is
// false), the blank line, red. The appenders above are this after BuildMessageLine.
void AppendMessageLine(ErrorLog& log, std::string_view line, bool counted = true);

}  // namespace wb
