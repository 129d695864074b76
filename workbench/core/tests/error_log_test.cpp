/*
 * Checks wb::ErrorLog and its helpers. The compiler checks the appenders' argument lists. The
 * tests check the line each appender builds and the 260-character cap, and that each appender
 * bumps the gross count, adds a blank line and turns the log red. Further tests cover the colour
 * and weight each line keeps, counters that wrap, and the order of observer calls. The error list
 * file is checked in Windows-1251 with CRLF, both when written whole and when ErrorListFileWriter
 * writes it after each unit.
 */
#include "workbench/core/error_log.h"

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

#include "testing/temp_folder.h"

namespace wb {
namespace {

using testing_fakes::TempFolder;

// The appenders' pieces are checked by the compiler: their number, and no double
// where a number goes.
static_assert(std::is_invocable_v<decltype(&AddCheckMessage), ErrorLog&, const char*, int, const char*>);
// This can hold only if the number parameter refuses a double, because a plain int parameter would
// accept one through implicit conversion.
static_assert(!std::is_invocable_v<decltype(&AddCheckMessage), ErrorLog&, const char*, double, const char*>);
static_assert(!std::is_invocable_v<decltype(&AddCheckMessage), ErrorLog&, const char*, const char*, const char*>);
// A fifth piece is rejected, so the number of pieces is fixed by the signature.
static_assert(!std::is_invocable_v<decltype(&AddCheckMessage), ErrorLog&, const char*, int, const char*, int>);
static_assert(std::is_invocable_v<decltype(&AddCheckMessage2), ErrorLog&, const char*, Label, const char*, int,
                                  const char*>);
static_assert(!std::is_invocable_v<decltype(&AddCheckMessage2), ErrorLog&, const char*, int, const char*>);
static_assert(std::is_invocable_v<decltype(&AddCheckMessageText), ErrorLog&, const char*, Label, const char*, int,
                                  const char*, int, const char*>);

// Turns a braced list into a vector, because a bare braced list cannot be passed straight into
// EXPECT_EQ.
std::vector<ErrorLine> L(std::initializer_list<ErrorLine> lines) { return lines; }

TEST(ErrorLogTest, EachAppenderWritesItsPiecesInOrderCountsAndAddsABlankLineThenRed) {
  struct Case {
    void (*append)(ErrorLog&);
    const char* line;
  };
  // Each case pairs one appender call with the single text line it must produce. Numbers are
  // written in decimal with their sign, and INT32_MIN and INT32_MAX are written in full.
  const Case cases[] = {
      {[](ErrorLog& log) { AddCheckMessage(log, "a", -7, "b"); }, "a-7b"},
      {[](ErrorLog& log) { AddCheckMessage2(log, "T ", 12, " c ", Label{"8-1"}, "!"); }, "T 12 c 8-1!"},
      {[](ErrorLog& log) { AddCheckMessage3(log, "1", 2, "3", 4, "5", 6, "7"); }, "1234567"},
      {[](ErrorLog& log) { AddCheckMessage4(log, "x", 0, "y", INT32_MIN, "z", INT32_MAX, "w", 10, "v"); },
       "x0y-2147483648z2147483647w10v"},
      {[](ErrorLog& log) { AddCheckMessageText(log, "сят ", Label{"20-1"}, " s ", 3, " <= ", 4, " сцт"); },
       "сят 20-1 s 3 <= 4 сцт"},
  };
  for (const Case& c : cases) {
    ErrorLog log;
    // A green colour and a count of 4 make the appender's effects visible. Both of its lines stay
    // green, the count goes from 4 to 5, the Form1EM count stays 0, and only afterwards does the
    // colour turn red.
    log.SetColour(LineColour::Green);
    log.GrossErrorCount = 4;
    c.append(log);
    // The line added after the message is a single blank, not an empty string.
    EXPECT_EQ(log.Lines(), L({{c.line, LineColour::Green, false}, {" ", LineColour::Green, false}})) << c.line;
    EXPECT_EQ(log.GrossErrorCount, 5);
    EXPECT_EQ(log.Form1EMErrorCount, 0);
    EXPECT_EQ(log.Colour(), LineColour::Red);
  }
}

TEST(ErrorLogTest, AMessageLineHoldsAtMost260Characters) {
  ErrorLog log;
  const std::string ascii(300, 'x');
  std::string longText;
  for (int i = 0; i < 130; ++i) longText += "ж";  // two bytes each in UTF-8
  // The cap counts characters, not bytes. The 130 letters and the 5 digits take 135 places, so
  // only 125 of the second 130 letters fit, making 260 characters.
  AddCheckMessage(log, longText, 12345, longText);
  const std::string& line = log.Lines().front().text;
  std::string expected = longText + "12345";
  for (int i = 0; i < 125; ++i) expected += "ж";
  EXPECT_EQ(line, expected);
  // A 300-byte ASCII piece is cut to exactly kMessageLineCapacity bytes.
  EXPECT_EQ(BuildMessageLine({ascii}).size(), kMessageLineCapacity);
}

TEST(ErrorLogTest, LinesKeepTheColourAndWeightTheyWereAppendedWith) {
  // A new log appends in Navy and not bold.
  ErrorLog log;
  log.Append("navy");
  log.SetColour(LineColour::Blue);
  log.SetBold(true);
  log.Append("blue bold");
  log.SetBold(false);
  log.SetColour(LineColour::Fuchsia);
  log.Append("");
  EXPECT_EQ(log.Lines(), L({{"navy", LineColour::Navy, false},
                            {"blue bold", LineColour::Blue, true},
                            {"", LineColour::Fuchsia, false}}));
  // Three lines give only two newlines: the empty last line adds nothing after the newline that
  // ends "blue bold".
  EXPECT_EQ(log.Text(), "navy\nblue bold\n");
  log.GrossErrorCount = 3;
  // Clear drops only the lines; the counters and the current colour survive it.
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(log.GrossErrorCount, 3);
  EXPECT_EQ(log.Colour(), LineColour::Fuchsia);
}

TEST(ErrorLogTest, CountersWrapInsteadOfOverflowing) {
  ErrorLog log;
  log.GrossErrorCount = INT32_MAX;
  // Raising from INT32_MAX wraps to INT32_MIN, and lowering from INT32_MIN wraps back, instead of
  // overflowing a signed int.
  log.RaiseGross();
  EXPECT_EQ(log.GrossErrorCount, INT32_MIN);
  log.LowerGross();
  EXPECT_EQ(log.GrossErrorCount, INT32_MAX);
  log.Form1EMErrorCount = INT32_MAX;
  log.RaiseForm1EM();
  EXPECT_EQ(log.Form1EMErrorCount, INT32_MIN);
  // ResetCounters zeroes both counts at once.
  log.ResetCounters();
  EXPECT_EQ(log.GrossErrorCount, 0);
  EXPECT_EQ(log.Form1EMErrorCount, 0);
}

TEST(ErrorLogTest, TheObserverSeesEveryChangeAndIsToldWhenTheLogGoes) {
  struct Recorder : ErrorLogObserver {
    std::vector<std::string> events;
    void LineAppended(const ErrorLine& line) override { events.push_back("+" + line.text); }
    void Cleared() override { events.push_back("clear"); }
    void FontSizeChanged(int points) override { events.push_back("size " + std::to_string(points)); }
    void LogDestroyed() override { events.push_back("gone"); }
  } recorder;
  {
    // The recorder outlives the log because the log calls it from its destructor. The "gone" event
    // comes when this block ends.
    ErrorLog log;
    log.SetObserver(&recorder);
    log.SetFontSize(12);
    AddCheckMessage(log, "a", 1, "b");
    log.Clear();
  }
  // The message line "a1b" and the appender's blank " " arrive as two separate appends. The
  // destruction event comes last, after the clear.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"size 12", "+a1b", "+ ", "clear", "gone"}));
}

TEST(ErrorLogTest, TheFileHoldsEveryLineInWindows1251WithCrLf) {
  ErrorLog log;
  log.Append("Ф О Р М А   Б О Ш Д У Р:");
  log.Append("");
  log.Append(" ");
  log.Append("Sehv ъ 1");
  // Each Cyrillic letter is one byte. Every line ends in CRLF, the empty line included, so the
  // file ends with a line break.
  const std::string expected =
      "\xD4 \xCE \xD0 \xCC \xC0   \xC1 \xCE \xD8 \xC4 \xD3 \xD0:\r\n"
      "\r\n"
      " \r\n"
      "Sehv \xFA 1\r\n";
  EXPECT_EQ(ErrorListFileBytes(log), expected);

  TempFolder dir;
  // Longer old content shows that the write truncates rather than overwriting only its own length.
  TempFolder::WriteAll(dir / "Sehvler.txt", "older and longer content than the new one");
  WriteErrorListFile(log, dir.path());
  EXPECT_EQ(TempFolder::ReadAll(dir / "Sehvler.txt"), expected);

  ErrorLog empty;
  // An empty log leaves an empty file, not the previous list.
  WriteErrorListFile(empty, dir.path());
  EXPECT_EQ(TempFolder::ReadAll(dir / "Sehvler.txt"), "");
}

TEST(ErrorLogTest, AFileThatCannotBeWrittenThrowsAndTheLogKeepsItsLines) {
  TempFolder dir;
  // A folder with the file's name makes opening the file for writing fail.
  std::filesystem::create_directory(dir / "Sehvler.txt");  // a folder where the file goes
  ErrorLog log;
  log.Append("kept");
  EXPECT_THROW(WriteErrorListFile(log, dir.path()), std::runtime_error);
  // A missing target folder throws as well.
  EXPECT_THROW(WriteErrorListFile(log, dir / "no such folder"), std::runtime_error);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

// The run over all units writes the file after every unit: appending each unit's lines
// leaves the very bytes a whole rewrite would, a cleared log included.
TEST(ErrorListFileWriterTest, EachWriteLeavesTheBytesOfAWholeRewrite) {
  // The old file is longer than any new list, so the first write must cut it rather than append to
  // it.
  TempFolder dir;
  TempFolder::WriteAll(dir / "Sehvler.txt", "an older and much longer list than any of the new ones");
  ErrorLog log;
  ErrorListFileWriter writer(dir.path());
  // The second unit adds nothing, so a write with no new lines must still leave the whole list's
  // bytes.
  const std::vector<std::vector<std::string>> units = {{"Бирinci", " "}, {}, {"Ф О Р М А", "", " "}, {"son"}};
  for (std::size_t i = 0; i < units.size(); ++i) {
    for (const std::string& line : units[i]) log.Append(line);
    // The clear makes the log shorter than the file already written, so this write cannot simply
    // append.
    if (i == 2) {
      log.Clear();
      log.Append("after the clear");
    }
    writer.Write(log);
    EXPECT_EQ(TempFolder::ReadAll(dir / "Sehvler.txt"), ErrorListFileBytes(log)) << "write " << i;
  }
}

TEST(ErrorListFileWriterTest, AFileThatCannotBeWrittenThrowsAsTheWholeWriteDoes) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "Sehvler.txt");
  ErrorLog log;
  log.Append("kept");
  ErrorListFileWriter writer(dir.path());
  std::string whole, appended;
  try {
    WriteErrorListFile(log, dir.path());
  } catch (const std::runtime_error& e) {
    whole = e.what();
  }
  try {
    writer.Write(log);
  } catch (const std::runtime_error& e) {
    appended = e.what();
  }
  EXPECT_FALSE(whole.empty());
  // Both ways of writing must report the same error text for the same failure.
  EXPECT_EQ(appended, whole);
}

// The window hears of a font size once, not again for the same size.
TEST(ErrorLogTest, TheObserverHearsOfAFontSizeOnlyWhenItChanges) {
  struct Sizes : ErrorLogObserver {
    void LineAppended(const ErrorLine&) override {}
    void Cleared() override {}
    void FontSizeChanged(int points) override { told.push_back(points); }
    std::vector<int> told;
  } sizes;
  ErrorLog log;
  log.SetObserver(&sizes);
  // Repeats of the same size are dropped. The first default-size call is still passed on because
  // this observer has heard no size yet.
  for (const int points : {ErrorLog::kDefaultFontSize, ErrorLog::kDefaultFontSize, 12, 12, 16, 11}) log.SetFontSize(points);
  EXPECT_EQ(sizes.told, (std::vector<int>{ErrorLog::kDefaultFontSize, 12, 16, 11}));
  // Setting an observer, even the same one again, forgets the last size told, so a repeat of 11 is
  // passed on.
  log.SetObserver(&sizes);  // a new observer hears of the size again
  log.SetFontSize(11);
  EXPECT_EQ(sizes.told.back(), 11);
  EXPECT_EQ(sizes.told.size(), 5u);
}

}  // namespace
}  // namespace wb
