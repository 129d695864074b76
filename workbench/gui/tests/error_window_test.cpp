#include "workbench/gui/error_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QScrollBar>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "testing/context_menu.h"

namespace wb::gui {
namespace {

struct ShownLine {
  QString text;
  QColor colour;
  bool bold;
  bool operator==(const ShownLine&) const = default;
};

void PrintTo(const ShownLine& l, std::ostream* os) {
  *os << l.text.toStdString() << " " << l.colour.name().toStdString() << (l.bold ? " bold" : "");
}

class ErrorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form);
    window = new ErrorWindow(log, &form);
    other = new QLineEdit(&form);
    layout->addWidget(window);
    layout->addWidget(other);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  std::vector<ShownLine> Shown() const {
    std::vector<ShownLine> lines;
    for (QTextBlock block = window->document()->begin(); block.isValid(); block = block.next()) {
      QTextCharFormat format = block.charFormat();
      if (block.begin() != block.end()) format = block.begin().fragment().charFormat();
      lines.push_back({block.text(), format.foreground().color(), format.fontWeight() == QFont::Bold});
    }
    if (lines.size() == 1 && lines[0].text.isEmpty() && log.Lines().empty()) lines.clear();
    return lines;
  }

  ErrorLog log;  // outlives the window, as in the programs
  QWidget form;
  ErrorWindow* window = nullptr;
  QLineEdit* other = nullptr;
};

TEST_F(ErrorWindowTest, EachLineKeepsTheColourAndWeightItWasAppendedIn) {
  EXPECT_TRUE(window->isHidden());  // hidden until a command shows it
  log.SetColour(LineColour::Blue);
  log.Append("Ф О Р М А   Б О Ш Д У Р:");
  log.SetColour(LineColour::Red);
  log.Append("");
  log.SetColour(LineColour::Green);
  log.SetBold(true);
  log.Append("Йохлайын");
  log.SetBold(false);
  log.SetColour(LineColour::Fuchsia);
  log.Append(" ");
  log.SetColour(LineColour::Navy);  // a later colour changes no earlier line
  const std::vector<ShownLine> expected = {
      {"F O R M A   B O Ş D U R:", QColor(0, 0, 255), false},
      {"", QColor(255, 0, 0), false},
      {"Yoxlayın", QColor(0, 128, 0), true},
      {" ", QColor(255, 0, 255), false},
  };
  EXPECT_EQ(Shown(), expected);
}

TEST_F(ErrorWindowTest, ClearingTheLogEmptiesTheWindowAndTheNextLineIsItsFirst) {
  log.Append("one");
  log.Append("two");
  log.Clear();
  EXPECT_TRUE(window->toPlainText().isEmpty());
  log.SetColour(LineColour::Red);
  log.Append("three");
  EXPECT_EQ(Shown(), (std::vector<ShownLine>{{"three", QColor(255, 0, 0), false}}));
  log.SetFontSize(12);
  EXPECT_EQ(window->font().pointSize(), 12);
}

TEST_F(ErrorWindowTest, AWindowMadeLaterShowsTheLinesSoFar) {
  log.SetColour(LineColour::Blue);
  log.Append("earlier");
  ErrorWindow second(log, &form);  // takes over as the log's observer
  log.Append("later");
  EXPECT_EQ(second.toPlainText(), "earlier\nlater");
}

TEST_F(ErrorWindowTest, AKeyIsReportedAndChangesNoText) {
  log.Append("kept");
  window->show();
  window->setFocus();
  QSignalSpy keys(window, &ErrorWindow::keyPressed);
  QTest::keyClick(window, Qt::Key_Escape);
  QTest::keyClick(window, Qt::Key_X);
  EXPECT_EQ(keys.count(), 2);
  EXPECT_EQ(window->toPlainText(), "kept");
}

TEST_F(ErrorWindowTest, LeavingForAnotherControlIsReportedButAMenuOrAnotherWindowIsNot) {
  window->show();
  window->setFocus();
  ASSERT_TRUE(window->hasFocus());
  QSignalSpy left(window, &ErrorWindow::left);

  // A menu opens over it and closes again.
  QMenu menu;
  menu.addAction("item");
  QTimer::singleShot(50, &menu, [&menu] { menu.close(); });
  menu.exec(form.mapToGlobal(QPoint(10, 10)));
  QApplication::processEvents();
  EXPECT_EQ(left.count(), 0);

  // Another window (a message box) becomes active.
  QWidget box;
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  EXPECT_EQ(left.count(), 0);
  box.close();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(left.count(), 0);

  // The user clicks into another control.
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_EQ(left.count(), 1);
}

// Rows of the viewport where a pixel leans to the colour.
std::vector<int> RowsIn(const QImage& image, const QColor& colour) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (QColor(image.pixel(x, y)) == colour) {
        rows.push_back(y);
        break;
      }
  return rows;
}

// Hidden for a key, the window lets go of the focus and is left once: the next control
// takes the focus as the window hides, or, where it was disabled, once leaving has
// enabled it; a window without the focus is left all the same.
TEST_F(ErrorWindowTest, HiddenForAKeyItIsLeftOnceAndTheNextControlHasTheFocus) {
  const struct {
    const char* what;
    bool focused, otherEnabled;
  } cases[] = {{"the next control takes the focus", true, true},
               {"the next control is disabled until leaving", true, false},
               {"the window had no focus", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    other->setEnabled(c.otherEnabled);
    window->show();
    if (c.focused) window->setFocus();
    else other->setFocus();
    ASSERT_EQ(window->hasFocus(), c.focused);
    int left = 0;
    const QMetaObject::Connection leaving = QObject::connect(window, &ErrorWindow::left, [&] {
      ++left;
      other->setEnabled(true);
    });
    window->HideAndLeave();
    QObject::disconnect(leaving);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(other->hasFocus());
  }
}

TEST_F(ErrorWindowTest, ALongListShowsItsEndAndScrollsBackToItsStart) {
  window->resize(400, 200);
  window->show();
  log.SetColour(LineColour::Blue);
  log.Append("first");
  log.SetColour(LineColour::Red);
  for (int i = 0; i < 2000; ++i) log.Append("line " + std::to_string(i) + " of a list that wraps in a narrow window");
  log.SetColour(LineColour::Green);
  log.Append("last line");
  QApplication::processEvents();
  QScrollBar* bar = window->verticalScrollBar();
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  const int height = window->viewport()->height();
  QImage shown = window->viewport()->grab().toImage();
  const std::vector<int> green = RowsIn(shown, QColor(0, 128, 0));
  ASSERT_FALSE(green.empty());
  EXPECT_GT(green.front(), height - 4 - window->fontMetrics().lineSpacing());  // the last line at the foot
  EXPECT_TRUE(RowsIn(shown, QColor(0, 0, 255)).empty());

  bar->setValue(0);
  shown = window->viewport()->grab().toImage();
  const std::vector<int> blue = RowsIn(shown, QColor(0, 0, 255));
  ASSERT_FALSE(blue.empty());
  EXPECT_LT(blue.back(), 4 + window->fontMetrics().lineSpacing());  // the first line at the top
  EXPECT_TRUE(RowsIn(shown, QColor(0, 128, 0)).empty());
  EXPECT_FALSE(RowsIn(shown, QColor(255, 0, 0)).empty());
}

TEST_F(ErrorWindowTest, TextSelectedWithTheMouseIsCopiedFromTheContextMenu) {
  window->resize(400, 200);
  window->show();
  log.Append("Cedvel 1");
  log.Append("Cedvel 2 setir 5");
  log.Append("Cedvel 3");
  QApplication::processEvents();
  QWidget* view = window->viewport();
  const int line = window->fontMetrics().lineSpacing();
  testing_fakes::DragWithTheMouse(view, QPoint(1, 6), QPoint(view->width() - 2, 6 + line));
  const auto chooseInMenu = [&](int item) { testing_fakes::ChooseInContextMenu(view, item); };
  QApplication::clipboard()->clear();
  chooseInMenu(0);  // copy
  EXPECT_EQ(QApplication::clipboard()->text(), "Cedvel 1\nCedvel 2 setir 5");
  chooseInMenu(2);  // select all, then copy
  chooseInMenu(0);
  EXPECT_EQ(QApplication::clipboard()->text(), "Cedvel 1\nCedvel 2 setir 5\nCedvel 3");
  EXPECT_EQ(window->toPlainText(), "Cedvel 1\nCedvel 2 setir 5\nCedvel 3");
}

// The keys that read the list move the caret (with Shift the selection) as in a
// read-only text, and are not reported; the copy key copies the selection as shown.
TEST_F(ErrorWindowTest, TheKeysThatReadTheListMoveTheCaretAndAreNotReported) {
  log.Append("Cedvel 1 setir 5");  // offsets 0..16
  log.Append("аб");                 // 17..19, shown as "ab"
  log.Append("Cedvel 3");           // 20..28
  window->resize(400, 200);
  window->show();
  window->setFocus();
  QApplication::processEvents();
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(window)->textInterface();
  ASSERT_NE(text, nullptr);
  QSignalSpy keys(window, &ErrorWindow::keyPressed);

  struct Case {
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int caret, anchor;
  };
  const Case cases[] = {
      {0, Qt::Key_Right, Qt::NoModifier, 1, 1},
      {16, Qt::Key_Right, Qt::NoModifier, 17, 17},  // over the line break
      {17, Qt::Key_Left, Qt::NoModifier, 16, 16},
      {0, Qt::Key_Right, Qt::ControlModifier, 7, 7},  // the next word
      {9, Qt::Key_Left, Qt::ControlModifier, 7, 7},
      {1, Qt::Key_Down, Qt::NoModifier, 18, 18},
      {12, Qt::Key_Down, Qt::NoModifier, 19, 19},  // the line is shorter
      {18, Qt::Key_Up, Qt::NoModifier, 1, 1},
      {0, Qt::Key_Up, Qt::NoModifier, 0, 0},
      {22, Qt::Key_Up, Qt::ControlModifier, 20, 20},
      {20, Qt::Key_Up, Qt::ControlModifier, 17, 17},
      {5, Qt::Key_Down, Qt::ControlModifier, 17, 17},
      {5, Qt::Key_End, Qt::NoModifier, 16, 16},
      {25, Qt::Key_Home, Qt::NoModifier, 20, 20},
      {25, Qt::Key_Home, Qt::ControlModifier, 0, 0},
      {5, Qt::Key_End, Qt::ControlModifier, 28, 28},
      {0, Qt::Key_PageDown, Qt::NoModifier, 20, 20},
      {25, Qt::Key_PageUp, Qt::NoModifier, 5, 5},
      {5, Qt::Key_End, Qt::ShiftModifier, 16, 5},
      {5, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier, 17, 5},
      {18, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier, 0, 18},
      {18, Qt::Key_Left, Qt::ShiftModifier | Qt::KeypadModifier, 17, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << QKeySequence(c.key | c.modifiers).toString().toStdString());
    text->setCursorPosition(c.from);
    QTest::keyClick(window, c.key, c.modifiers);
    EXPECT_EQ(text->cursorPosition(), c.caret);
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    const std::pair<int, int> selected =
        c.caret == c.anchor ? std::pair(0, 0) : std::pair(std::min(c.caret, c.anchor), std::max(c.caret, c.anchor));
    EXPECT_EQ(std::pair(start, end), selected);
  }
  // Two moves down keep to the column the caret left.
  text->setCursorPosition(12);
  QTest::keyClick(window, Qt::Key_Down);
  QTest::keyClick(window, Qt::Key_Down);
  EXPECT_EQ(text->cursorPosition(), 20 + 8);

  // Shift and Ctrl held for a key are no key of their own; the copy key copies what the
  // window shows.
  text->setCursorPosition(17);
  QTest::keyPress(window, Qt::Key_Shift);
  QTest::keyClick(window, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(window, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(window, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyRelease(window, Qt::Key_Shift);
  QApplication::clipboard()->clear();
  QTest::keyPress(window, Qt::Key_Control);
  QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
  QTest::keyRelease(window, Qt::Key_Control);
  EXPECT_EQ(QApplication::clipboard()->text(), "ab\nCe");
  EXPECT_EQ(keys.count(), 0);
  EXPECT_TRUE(window->hasFocus());

  // A long list scrolls to the caret.
  for (int i = 0; i < 200; ++i) log.Append("line " + std::to_string(i));
  QApplication::processEvents();
  QScrollBar* bar = window->verticalScrollBar();
  QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
  for (int i = 0; i < 40; ++i) QTest::keyClick(window, Qt::Key_Down);
  EXPECT_GT(bar->value(), 0);
  const QRect caret = text->characterRect(text->cursorPosition());
  EXPECT_TRUE(QRect(window->viewport()->mapToGlobal(QPoint(0, 0)), window->viewport()->size()).contains(caret))
      << caret.y();
  QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), bar->maximum());

  // Every other key is reported, as before.
  QTest::keyClick(window, Qt::Key_Escape);
  QTest::keyClick(window, Qt::Key_X);
  QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);  // Alt, then Alt+Down
  EXPECT_EQ(keys.count(), 4);
}

// Lines of every height: short ones, bold ones, empty ones, lines that wrap, and one
// taller than the window; the same 400 over and over, so that a long list ends as a
// short one does.
std::string PatternLine(int i) {
  const int k = i % 400;
  if (k == 100) return std::string(1000, 'w');
  if (k % 11 == 0) return "";
  if (k % 5 == 0) return "line " + std::to_string(k) + " of a list that wraps in a narrow window, twice or more";
  return "line " + std::to_string(k);
}

class ErrorWindowJumpTest : public ErrorWindowTest {
 protected:
  void Fill(int lines) {
    log.Clear();
    starts.clear();
    int offset = 0;
    for (int i = 0; i < lines; ++i) {
      log.SetBold(i % 7 == 3);
      const std::string line = PatternLine(i);
      log.Append(line);
      starts.push_back(offset);
      offset += static_cast<int>(line.size()) + 1;
    }
    QApplication::processEvents();  // the scroll range, set once the lines are in
  }
  QAccessibleTextInterface* Text() const { return QAccessible::queryAccessibleInterface(window)->textInterface(); }
  int CaretLine() const {
    const int caret = Text()->cursorPosition();
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), caret) - starts.begin()) - 1;
  }
  // Whether the window draws line whole: its first and its last character inside the viewport.
  bool DrawnWhole(int line) const {
    const int end = line + 1 < static_cast<int>(starts.size()) ? starts[line + 1] - 1 : Text()->characterCount();
    const QRect first = Text()->characterRect(starts[line]);
    const QRect last = Text()->characterRect(std::max(starts[line], end - 1));
    const QRect view(window->viewport()->mapToGlobal(QPoint(0, 0)), window->viewport()->size());
    return !first.isNull() && !last.isNull() && first.top() >= view.top() && last.bottom() <= view.bottom();
  }
  // Where the window stops when it scrolls one line at a time from top to show line:
  // at the first top line from which it draws line whole, at the end of its range, or
  // at line itself (a line above the top is scrolled up to at once).
  int StepwiseTop(int top, int line) const {
    QScrollBar* bar = window->verticalScrollBar();
    bar->setValue(std::min(top, line));
    while (!DrawnWhole(line) && bar->value() < bar->maximum() && bar->value() < line) bar->setValue(bar->value() + 1);
    return bar->value();
  }

  std::vector<int> starts;  // where each line starts in the text
};

// Moving the caret to any line scrolls there in one step: the window lays out as many
// lines for a move on a list of 40,000 lines as on one of 400, and stops where
// scrolling one line at a time would.
TEST_F(ErrorWindowJumpTest, TheCaretReachesAnyLineOfALongListInOneStep) {
  window->resize(400, 200);
  window->show();
  window->setFocus();
  QScrollBar* bar = window->verticalScrollBar();
  struct Move {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Move moves[] = {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier},
                        {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_PageDown, Qt::NoModifier},
                        {Qt::Key_PageDown, Qt::NoModifier},  {Qt::Key_End, Qt::NoModifier},
                        {Qt::Key_PageUp, Qt::NoModifier},    {Qt::Key_End, Qt::ControlModifier}};
  std::map<int, std::vector<std::uint64_t>> laidOut;
  for (const int lines : {400, 40000}) {
    SCOPED_TRACE(lines);
    Fill(lines);
    for (const Move& move : moves) {
      const std::uint64_t before = window->LinesLaidOut();
      QTest::keyClick(window, move.key, move.modifiers);
      laidOut[lines].push_back(window->LinesLaidOut() - before);
    }
    // Ctrl+End after Ctrl+Home: the last line drawn whole at the end of the range, the
    // caret on it.
    QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(CaretLine(), lines - 1);
    EXPECT_EQ(Text()->cursorPosition(), Text()->characterCount());
    EXPECT_TRUE(DrawnWhole(lines - 1));
  }
  EXPECT_EQ(laidOut[40000], laidOut[400]);
  EXPECT_LT(laidOut[400][1], 100u);  // about a window's lines, not the list's

  // From tops and caret lines all over the list, each move stops where scrolling one
  // line at a time stops.
  Fill(400);
  bar->setValue(100);
  ASSERT_FALSE(DrawnWhole(100));  // taller than the window
  const Move jumps[] = {{Qt::Key_Down, Qt::NoModifier},      {Qt::Key_Up, Qt::NoModifier},
                        {Qt::Key_End, Qt::NoModifier},       {Qt::Key_End, Qt::ControlModifier},
                        {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, Qt::ControlModifier}};
  for (const int top : {0, 95, 150, bar->maximum()}) {
    for (const int line : {0, 60, 99, 100, 101, 250, 398, 399}) {
      for (const Move& jump : jumps) {
        SCOPED_TRACE(testing::Message() << "top " << top << ", line " << line << ", "
                                        << QKeySequence(jump.key | jump.modifiers).toString().toStdString());
        Text()->setCursorPosition(starts[line]);
        bar->setValue(top);
        QTest::keyClick(window, jump.key, jump.modifiers);
        const int reached = bar->value();
        EXPECT_EQ(reached, StepwiseTop(top, CaretLine()));  // StepwiseTop moves the bar: read first
      }
    }
  }
}

// What the double-click prints is in error_list_print_test.cpp.
TEST_F(ErrorWindowTest, ADoubleClickIsReported) {
  log.Append("Sehv");
  window->show();
  QSignalSpy clicks(window, &ErrorWindow::doubleClicked);
  QTest::mouseDClick(window->viewport(), Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
}

TEST(ErrorWindowOwnerTest, AWindowWhoseLogIsGoneReportsNothingMore) {
  QWidget form;
  auto* other = new QLineEdit(&form);
  auto log = std::make_unique<ErrorLog>();
  auto* window = new ErrorWindow(*log, &form);
  int reports = 0;
  QObject::connect(window, &ErrorWindow::left, [&] { ++reports; });
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  window->show();
  window->setFocus();
  log.reset();  // the owner's members go before its widgets
  other->setFocus();
  QTest::keyClick(window, Qt::Key_A);
  EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace wb::gui
