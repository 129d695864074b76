// The error window as an assistive client reads it: through Qt's accessibility
// interfaces, as a screen reader's bridge does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "testing/accessible_text.h"
#include "testing/context_menu.h"
#include "workbench/gui/error_window.h"
#include "workbench/gui/error_window_accessible.h"

namespace wb::gui {
namespace {

using testing_fakes::AccessibleLines;

// The whole text as one string, searched by Qt's own rules: what the window's answers
// must equal.
class WholeText final : public QAccessibleTextInterface {
 public:
  explicit WholeText(QString text) : text_(std::move(text)) {}
  QString text(int start, int end) const override { return text_.mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(text_.size()); }
  int cursorPosition() const override { return 0; }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int*, int*) const override { return {}; }

 private:
  QString text_;
};

struct TextEvent {
  QAccessible::Event type;
  int position;
  QString removed, inserted;
  bool operator==(const TextEvent&) const = default;
};

void PrintTo(const TextEvent& e, std::ostream* os) {
  *os << "event " << e.type << " at " << e.position << " removed " << e.removed.size() << " \""
      << e.removed.left(40).toStdString() << "\" inserted " << e.inserted.size() << " \""
      << e.inserted.left(40).toStdString() << "\"";
}

std::vector<TextEvent>* heard = nullptr;
QObject* listenedTo = nullptr;

void Hear(QAccessibleEvent* event) {
  if (heard == nullptr || event->object() != listenedTo) return;
  switch (event->type()) {
    case QAccessible::TextInserted: {
      auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
      heard->push_back({e->type(), e->changePosition(), {}, e->textInserted()});
      break;
    }
    case QAccessible::TextRemoved: {
      auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
      heard->push_back({e->type(), e->changePosition(), e->textRemoved(), {}});
      break;
    }
    case QAccessible::TextUpdated: {
      auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
      heard->push_back({e->type(), e->changePosition(), e->textRemoved(), e->textInserted()});
      break;
    }
    case QAccessible::TextSelectionChanged: {
      auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
      heard->push_back({e->type(), e->cursorPosition(), QString::number(e->selectionStart()),
                        QString::number(e->selectionEnd())});
      break;
    }
    default:
      break;
  }
}

class ErrorWindowAccessibleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&form);
    window = new ErrorWindow(log, &form);
    layout->addWidget(window);
    window->show();
    form.resize(400, 200);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
  }
  void TearDown() override {
    ErrorWindowAccessible::SetListener(nullptr);
    heard = nullptr;
    listenedTo = nullptr;
  }
  // Whether an event came once the event loop ran; the loop then runs out.
  bool Heard() {
    const bool came = QTest::qWaitFor([this] { return !events.empty(); }, 20000);
    QApplication::processEvents();
    return came;
  }
  // From now on the events the window sends about its text are kept in events.
  void Listen() {
    heard = &events;
    listenedTo = window;
    ErrorWindowAccessible::SetListener(Hear);
  }
  void ChooseInContextMenu(int item) { testing_fakes::ChooseInContextMenu(window->viewport(), item); }

  ErrorLog log;
  QWidget form;
  ErrorWindow* window = nullptr;
  QAccessibleInterface* accessible = nullptr;
  QAccessibleTextInterface* text = nullptr;
  std::vector<TextEvent> events;
};

TEST_F(ErrorWindowAccessibleTest, AClientReadsTheLinesAsTheWindowDrawsThem) {
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_TRUE(accessible->state().readOnly);
  EXPECT_TRUE(accessible->state().multiLine);
  EXPECT_FALSE(accessible->state().editable);
  EXPECT_EQ(text->characterCount(), 0);
  EXPECT_TRUE(AccessibleLines(window).empty());

  log.SetColour(LineColour::Blue);
  log.Append("Ф О Р М А   Б О Ш Д У Р:");
  log.Append("");
  log.SetBold(true);
  log.Append("Йохлайын\tЭЮЯ эюя");
  log.SetBold(false);
  log.Append(" ");
  log.Append("Cedvel 2 setir 5");
  const std::vector<QString> shown = {"F O R M A   B O Ş D U R:", "", "Yoxlayın\tGÖƏ göə", " ", "Cedvel 2 setir 5"};
  EXPECT_EQ(AccessibleLines(window), shown);
  const QString whole = "F O R M A   B O Ş D U R:\n\nYoxlayın\tGÖƏ göə\n \nCedvel 2 setir 5";
  ASSERT_EQ(window->toPlainText(), whole);
  EXPECT_EQ(text->characterCount(), whole.size());
  EXPECT_EQ(text->text(0, text->characterCount()), whole);
  EXPECT_EQ(accessible->text(QAccessible::Value), whole);
  EXPECT_EQ(text->text(26, 34), "Yoxlayın");

  int start = -1, end = -1;
  EXPECT_EQ(text->textAtOffset(30, QAccessible::LineBoundary, &start, &end), "Yoxlayın\tGÖƏ göə\n");
  EXPECT_EQ(std::pair(start, end), std::pair(26, 43));
  EXPECT_EQ(text->textAtOffset(30, QAccessible::WordBoundary, &start, &end), "Yoxlayın");
  EXPECT_EQ(text->textAfterOffset(30, QAccessible::LineBoundary, &start, &end), " \n");
  EXPECT_EQ(text->textBeforeOffset(30, QAccessible::LineBoundary, &start, &end), "\n");
  EXPECT_EQ(text->textAtOffset(-1, QAccessible::LineBoundary, &start, &end), "Cedvel 2 setir 5");
  EXPECT_EQ(text->attributes(30, &start, &end).contains("font-weight:bold;"), true);
  EXPECT_EQ(std::pair(start, end), std::pair(26, 43));
  EXPECT_TRUE(text->attributes(0, &start, &end).contains("fg-color:rgb(0,0,255);"));

  log.Clear();
  EXPECT_EQ(text->characterCount(), 0);
  log.Append("Ъ");
  EXPECT_EQ(AccessibleLines(window), std::vector<QString>{"C"});
}

// Every character, word, sentence and line boundary before, at and after every offset
// is the one Qt finds in the whole text, though the window reads only the lines around.
TEST_F(ErrorWindowAccessibleTest, BoundariesAreTheOnesOfTheWholeText) {
  const std::vector<std::string> lines = {
      "Forma 1-EM. Cedvel 2, setir 5: 3 <> 4.", " ", " ", "", " ", "  ", "Sehv! Yoxlayin? Beli.", "",
      "Ф О Р М А   Б О Ш Д У Р:", " ", "", "", " ", " ", "", "", "", " ", "  ", " ", "", "son.", "a\nb", "",
      "\t", " ", "x"};
  for (const std::string& line : lines) log.Append(line);
  const WholeText whole(window->toPlainText());
  const int count = whole.characterCount();
  ASSERT_EQ(text->characterCount(), count);
  using Search = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
  const std::pair<const char*, Search> searches[] = {{"before", &QAccessibleTextInterface::textBeforeOffset},
                                                     {"at", &QAccessibleTextInterface::textAtOffset},
                                                     {"after", &QAccessibleTextInterface::textAfterOffset}};
  const QAccessible::TextBoundaryType types[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                 QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                                 QAccessible::LineBoundary, QAccessible::NoBoundary};
  for (const auto& [name, search] : searches)
    for (const QAccessible::TextBoundaryType type : types)
      for (int offset = -1; offset <= count + 1; ++offset) {
        // Qt's own search never returns for the word or sentence at the end of a text
        // that ends in one: the window's answer there is below.
        if (search == searches[1].second && (type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary) &&
            (offset == -1 || offset == count))
          continue;
        SCOPED_TRACE(std::string(name) + " type " + std::to_string(type) + " offset " + std::to_string(offset));
        int start = -2, end = -2, wholeStart = -2, wholeEnd = -2;
        const QString found = (text->*search)(offset, type, &start, &end);
        const QString expected = (whole.*search)(offset, type, &wholeStart, &wholeEnd);
        ASSERT_EQ(found, expected);
        ASSERT_EQ(std::pair(start, end), std::pair(wholeStart, wholeEnd));
      }
  for (const QAccessible::TextBoundaryType type : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
    int start = -2, end = -2;
    EXPECT_EQ(text->textAtOffset(count, type, &start, &end), "");
    EXPECT_EQ(std::pair(start, end), std::pair(count, count));
  }
}

// Where Qt's own search would never return, the window answers as Qt does elsewhere.
TEST_F(ErrorWindowAccessibleTest, TheWordAtTheEdgesOfTheTextIsFound) {
  log.Append(" ");
  log.Append("Sehv");
  int start = -2, end = -2;
  EXPECT_EQ(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), " \n");
  EXPECT_EQ(std::pair(start, end), std::pair(0, 2));
  EXPECT_EQ(text->textAtOffset(-1, QAccessible::WordBoundary, &start, &end), "");
  EXPECT_EQ(std::pair(start, end), std::pair(6, 6));
  EXPECT_EQ(text->textAtOffset(3, QAccessible::WordBoundary, &start, &end), "Sehv");
  EXPECT_EQ(std::pair(start, end), std::pair(2, 6));
}

TEST_F(ErrorWindowAccessibleTest, TheSelectionAndCaretAreTheWindowsMouseSelection) {
  log.Append("Cedvel 1");
  log.Append("Cedvel 2 setir 5");
  log.Append("Cedvel 3");
  QApplication::processEvents();
  EXPECT_EQ(text->selectionCount(), 0);
  EXPECT_EQ(text->cursorPosition(), 0);

  QWidget* view = window->viewport();
  const int line = window->fontMetrics().lineSpacing();
  testing_fakes::DragWithTheMouse(view, QPoint(1, 6), QPoint(view->width() - 2, 6 + line));
  ASSERT_EQ(text->selectionCount(), 1);
  int start = -1, end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(text->text(start, end), "Cedvel 1\nCedvel 2 setir 5");
  EXPECT_EQ(text->cursorPosition(), end);

  // A client's selection is the one the window copies.
  text->setSelection(0, 18, 32);
  ChooseInContextMenu(0);
  EXPECT_EQ(QApplication::clipboard()->text(), "setir 5\nCedvel");
  text->removeSelection(0);
  EXPECT_EQ(text->selectionCount(), 0);
  EXPECT_EQ(text->cursorPosition(), 32);
  text->setCursorPosition(3);
  EXPECT_EQ(text->cursorPosition(), 3);
  EXPECT_EQ(text->selectionCount(), 0);
}

TEST_F(ErrorWindowAccessibleTest, CharactersOfTheDrawnLinesHaveTheirPlaceOnScreen) {
  log.Append("first line");
  for (int i = 0; i < 300; ++i) log.Append("line " + std::to_string(i) + " of a list that wraps in a narrow window");
  log.Append("last line");
  QApplication::processEvents();
  const int count = text->characterCount();
  ASSERT_EQ(window->verticalScrollBar()->value(), window->verticalScrollBar()->maximum());
  EXPECT_TRUE(text->characterRect(0).isNull());  // scrolled out
  for (const int offset : {count - 9, count - 4, count - 1, count - 20}) {
    SCOPED_TRACE(offset);
    const QRect rect = text->characterRect(offset);
    ASSERT_FALSE(rect.isNull());
    EXPECT_TRUE(accessible->rect().contains(rect.center()));
    EXPECT_EQ(text->offsetAtPoint(rect.center()), offset);
  }
  EXPECT_EQ(text->offsetAtPoint(window->mapToGlobal(QPoint(-5, -5))), -1);

  text->scrollToSubstring(0, 5);
  EXPECT_EQ(window->verticalScrollBar()->value(), 0);
  const QRect first = text->characterRect(0);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(text->offsetAtPoint(first.center()), 0);
  EXPECT_TRUE(text->characterRect(count - 1).isNull());
}

TEST_F(ErrorWindowAccessibleTest, ClientsHearOfTheLinesOnceTheCommandHasEnded) {
  Listen();
  log.Append("one");
  log.Append("Бир");
  EXPECT_TRUE(events.empty());  // nothing while the command runs
  ASSERT_TRUE(Heard());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (TextEvent{QAccessible::TextInserted, 0, {}, "one\nBir"}));

  // A long run is told as one change.
  events.clear();
  QString inserted;
  for (int i = 0; i < 20000; ++i) {
    log.Append("line " + std::to_string(i));
    inserted += "\nline " + QString::number(i);
  }
  ASSERT_TRUE(Heard());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (TextEvent{QAccessible::TextInserted, 7, {}, inserted}));
  const int length = text->characterCount();

  // A clear and new lines in one command: the old text goes and the new one comes.
  events.clear();
  log.Clear();
  log.Append("iki");
  ASSERT_TRUE(Heard());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (TextEvent{QAccessible::TextUpdated, 0, QString(length, u' '), "iki"}));

  events.clear();
  log.Clear();
  ASSERT_TRUE(Heard());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (TextEvent{QAccessible::TextRemoved, 0, "   ", {}}));
}

TEST_F(ErrorWindowAccessibleTest, ClientsHearOfTheSelection) {
  log.Append("Cedvel 1");
  QApplication::processEvents();
  Listen();
  text->setSelection(0, 2, 5);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (TextEvent{QAccessible::TextSelectionChanged, 5, "2", "5"}));
}

// The keys that read the list are told as a text edit tells them: each move of the
// caret, and a selection made or dropped.
std::vector<TextEvent>* caretHeard = nullptr;

void HearCaret(QAccessibleEvent* event) {
  if (caretHeard == nullptr) return;
  if (event->type() == QAccessible::TextCaretMoved)
    caretHeard->push_back({event->type(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), {}, {}});
  Hear(event);
}

TEST_F(ErrorWindowAccessibleTest, ClientsHearOfTheCaretTheKeysMove) {
  log.Append("Cedvel 1");
  log.Append("Cedvel 2");
  QApplication::processEvents();
  window->setFocus();
  Listen();
  caretHeard = &events;
  ErrorWindowAccessible::SetListener(HearCaret);
  QTest::keyClick(window, Qt::Key_Down);
  QTest::keyClick(window, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(window, Qt::Key_Right);
  caretHeard = nullptr;
  EXPECT_EQ(events, (std::vector<TextEvent>{
                        {QAccessible::TextCaretMoved, 9, {}, {}},
                        {QAccessible::TextCaretMoved, 17, {}, {}},
                        {QAccessible::TextSelectionChanged, 17, "9", "17"},
                        {QAccessible::TextSelectionChanged, 17, "17", "17"},
                    }));
  EXPECT_EQ(text->cursorPosition(), 17);
}

// What a client is told while a key is handled: every event about the widget's text,
// with the line it then reads at the caret the event tells (without its line break) and
// whether that line is drawn then (a client that shows or magnifies the caret's line
// looks for it there).
struct Told {
  QAccessible::Event type = QAccessible::InvalidEvent;
  int caret = -1;
  QString line;
  bool lineDrawn = false;
  bool operator==(const Told&) const = default;
};

void PrintTo(const Told& t, std::ostream* os) {
  *os << "event " << t.type << " caret " << t.caret << " line \"" << t.line.toStdString() << "\""
      << (t.lineDrawn ? " drawn" : " not drawn");
}

std::vector<Told>* told = nullptr;
QObject* toldOf = nullptr;

void RecordTold(QAccessibleEvent* event) {
  if (told == nullptr || event->object() != toldOf) return;
  Told t;
  t.type = event->type();
  if (event->type() == QAccessible::TextCaretMoved || event->type() == QAccessible::TextSelectionChanged) {
    t.caret = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(toldOf)->textInterface();
    int start = -1, end = -1;
    t.line = text->textAtOffset(t.caret, QAccessible::LineBoundary, &start, &end);
    if (t.line.endsWith(u'\n')) t.line.chop(1);
    t.lineDrawn = !text->characterRect(start).isNull();
  }
  told->push_back(t);
}

// A read-only text edit of Qt's own with the window's text beside the window: the caret
// keys must tell a client what they tell of the standard widget, so that a screen reader
// reads the window as it reads any read-only text.
class ErrorWindowLikeTextEditTest : public ErrorWindowAccessibleTest {
 protected:
  void SetUp() override {
    ErrorWindowAccessibleTest::SetUp();
    for (int i = 1; i <= 40; ++i) log.Append("Cedvel " + std::to_string(i) + " setir 5: 3 <> 4");
    log.Append(" ");
    QApplication::processEvents();
    edit = new QPlainTextEdit(&form);
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setFont(window->font());
    edit->setPlainText(window->toPlainText());
    form.layout()->addWidget(edit);
    QApplication::processEvents();
    QAccessibleTextInterface* editText = QAccessible::queryAccessibleInterface(edit)->textInterface();
    ASSERT_EQ(editText->text(0, editText->characterCount()), text->text(0, text->characterCount()));
    // Qt's text edit tells a client of its caret and selection just before it signals
    // them (with no client listening here, it tells nobody): what it tells is recorded as
    // it signals. The window tells its listener.
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [this] {
      QAccessibleTextCursorEvent event(edit, edit->textCursor().position());
      RecordTold(&event);
    });
    QObject::connect(edit, &QPlainTextEdit::selectionChanged, edit, [this] {
      QAccessibleTextSelectionEvent event(edit, edit->textCursor().anchor(), edit->textCursor().position());
      RecordTold(&event);
    });
    ErrorWindowAccessible::SetListener(RecordTold);
  }
  void TearDown() override {
    told = nullptr;
    toldOf = nullptr;
    ErrorWindowAccessibleTest::TearDown();
  }
  // The caret put at offset of widget's text, then the key pressed: what a client is told.
  std::vector<Told> Press(QWidget* widget, int offset, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    widget->setFocus();
    QAccessible::queryAccessibleInterface(widget)->textInterface()->setCursorPosition(offset);
    QApplication::processEvents();
    std::vector<Told> result;
    told = &result;
    toldOf = widget;
    QTest::keyClick(widget, key, modifiers);
    told = nullptr;
    return result;
  }
  // The line that holds offset in the text the two widgets show, without its line break.
  QString LineHolding(int offset) const {
    const QString whole = window->toPlainText();
    const qsizetype from = offset == 0 ? 0 : whole.lastIndexOf(u'\n', offset - 1) + 1;
    const qsizetype end = whole.indexOf(u'\n', offset);
    return end < 0 ? whole.mid(from) : whole.mid(from, end - from);
  }

  QPlainTextEdit* edit = nullptr;
};

TEST_F(ErrorWindowLikeTextEditTest, EachCaretJumpTellsWhatTheStandardWidgetTells) {
  const int line5 = static_cast<int>(window->toPlainText().indexOf(u"Cedvel 5 ")) + 3;
  const int lastLine = static_cast<int>(window->toPlainText().indexOf(u"Cedvel 40 ")) + 3;
  struct Jump {
    const char* name;
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool byPage;  // the page is the window's lines, not the same count of pixels
  };
  const Jump jumps[] = {
      {"Ctrl+End", line5, Qt::Key_End, Qt::ControlModifier, false},
      {"Ctrl+Home", lastLine, Qt::Key_Home, Qt::ControlModifier, false},
      {"End", line5, Qt::Key_End, Qt::NoModifier, false},
      {"Home", line5, Qt::Key_Home, Qt::NoModifier, false},
      {"Down", line5, Qt::Key_Down, Qt::NoModifier, false},
      {"Page Down", line5, Qt::Key_PageDown, Qt::NoModifier, true},
      {"Page Up", lastLine, Qt::Key_PageUp, Qt::NoModifier, true},
  };
  for (const Jump& jump : jumps) {
    SCOPED_TRACE(jump.name);
    const std::vector<Told> standard = Press(edit, jump.from, jump.key, jump.modifiers);
    const std::vector<Told> ours = Press(window, jump.from, jump.key, jump.modifiers);
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(ours[0].type, QAccessible::TextCaretMoved);
    EXPECT_EQ(ours[0].caret, text->cursorPosition());
    EXPECT_EQ(ours[0].line, LineHolding(ours[0].caret));
    EXPECT_TRUE(ours[0].lineDrawn);
    if (!jump.byPage) {
      EXPECT_EQ(ours, standard);
    } else {
      ASSERT_EQ(standard.size(), 1u);
      EXPECT_EQ(standard[0].type, QAccessible::TextCaretMoved);
      EXPECT_EQ(standard[0].line, LineHolding(standard[0].caret));
      EXPECT_TRUE(standard[0].lineDrawn);
    }
  }
}

}  // namespace
}  // namespace wb::gui
