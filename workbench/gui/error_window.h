#pragma once
// The error window: shows an error log's lines, each in the colour and weight it was
// appended with, as the forms' font draws them. Lines come only from the log; the
// user cannot type into it but can select its text with the mouse, and read it from
// the keyboard as a read-only text is read: the arrow keys, Page Up and Page Down, Home
// and End (with Ctrl, and with Shift to select) move a caret through the lines, and
// the copy key (Ctrl+C) copies the selection as shown. It reports the three things a
// user does with it: any other key, leaving it for another control of the window, and
// a double-click.
//
// A run over all units leaves hundreds of thousands of lines: the window keeps none
// of them itself but reads them from the log, lays out only the lines it draws and
// scrolls line by line, so that appending a line costs the same however many there
// are; moving the caret to a line far away scrolls there in one step, laying out no
// more than a window's lines. A document of the lines is built only when one is asked
// for (printing).
//
// Assistive technology reads the same text through ErrorWindowAccessible: the lines
// as shown, joined by "\n", with the window's selection and caret, whose moves it is
// told of as they happen.
// Where each line starts in that text is worked out when a client first asks and kept
// until the log is cleared; clients hear of new lines once, when the command that
// appended them has ended.
#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QTextDocument>
#include <QTextLayout>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "workbench/core/error_log.h"

namespace wb::gui {

class ErrorWindowAccessible;

class ErrorWindow : public QAbstractScrollArea, private ErrorLogObserver {
  Q_OBJECT
  friend class ErrorWindowAccessible;

 public:
  // Shows log (its lines so far and every later change) until destroyed.
  explicit ErrorWindow(ErrorLog& log, QWidget* parent = nullptr);
  ~ErrorWindow() override;

  static QColor ColourOf(LineColour colour);

  // The lines as shown, joined by "\n".
  QString toPlainText() const;
  // The lines as a document in the window's font, one block per line in its colour
  // and weight. Kept until the lines or the font change.
  const QTextDocument* document() const;

  // Hides the window and leaves it, as a key pressed in it does: the keyboard focus goes
  // on to the next control that takes it, and leaving is reported (left()) once. Where no
  // control could take the focus as the window hid (the command that showed it had
  // disabled them), leaving is reported first and the focus goes on after it, to a
  // control that leaving enabled.
  void HideAndLeave();

  // How many times the window has laid out a line so far: what drawing, scrolling and
  // moving the caret cost, for tests to compare.
  std::uint64_t LinesLaidOut() const { return linesLaidOut_; }

 signals:
  // A key that does not read the list was pressed in the window (menu shortcuts never
  // arrive here; Shift and Ctrl held for a key that reads are no key of their own).
  void keyPressed();
  // The focus went to another control of the window. A message box or a menu that
  // opens over the window takes the focus without leaving it.
  void left();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // A place in the text: a line and a character of its shown text.
  struct Place {
    std::size_t line = 0;
    int offset = 0;
    auto operator<=>(const Place&) const = default;
  };

  void LineAppended(const ErrorLine& line) override;
  void Cleared() override;
  void FontSizeChanged(int points) override;
  // The log goes with the window's owner: from now on the window reports nothing and
  // shows the lines it had.
  void LogDestroyed() override;

  std::size_t LineCount() const;
  QString ShownText(std::size_t line) const;
  QFont LineFont(bool bold) const;
  // Lays out line at the text's width; returns its height.
  qreal LayOut(std::size_t line, QTextLayout& layout) const;
  qreal TextWidth() const;
  void LinesChanged();
  void UpdateScrollRange();
  // The scroll range set anew (and with toEnd the scroll to the last line), once
  // when the event loop next runs.
  void LayOutLater(bool toEnd);
  // The lines drawn in the window, top down, each laid out at its place.
  struct ShownLine {
    std::size_t index;
    qreal y;
    std::unique_ptr<QTextLayout> layout;
  };
  std::vector<ShownLine> ShownLines() const;
  Place PlaceAt(QPoint point) const;
  bool HasSelection() const { return anchor_ != cursor_; }
  QString SelectedText() const;
  void CopySelection(bool toMouseSelection) const;
  void SelectAll();
  // The selection set anew (from and to as places of the text), drawn and told.
  void Select(Place anchor, Place cursor);

  // ---- reading from the keyboard ----
  // Moves the caret (and with Shift the selection) for a key that reads the list, or
  // copies for the copy key; false for any other key.
  bool ReadingKey(QKeyEvent* event);
  // Where a key moves the caret from place.
  Place WordAfter(Place place) const;
  Place WordBefore(Place place) const;
  Place LinesAway(Place place, long long lines) const;
  // How many lines the window shows whole (at least one).
  std::size_t LinesShownWhole() const;
  // The window scrolled as little as it takes to show line whole, in one step.
  void ShowLine(std::size_t line);

  // ---- the text as one string, as assistive technology reads it ----
  // The lines as shown joined by "\n": its length, the offset where line starts and
  // where it ends (before its "\n"), the line that holds offset (the "\n" after a
  // line belongs to it), and the text from start to end.
  qsizetype TextLength() const;
  qsizetype LineStart(std::size_t line) const;
  qsizetype LineEnd(std::size_t line) const;
  std::size_t LineAtOffset(qsizetype offset) const;
  QString TextBetween(qsizetype start, qsizetype end) const;
  qsizetype OffsetOf(Place place) const;
  Place PlaceOf(qsizetype offset) const;
  // The line ends counted up to the lines shown.
  void CountLineEnds() const;
  // Where the character at offset is drawn in the viewport (null when its line is not
  // drawn), the offset of the character drawn at point of the viewport (-1 when none
  // is), and the window scrolled so that line is drawn.
  QRect CharacterRect(qsizetype offset) const;
  qsizetype OffsetAt(QPoint point) const;
  void ScrollToLine(std::size_t line);
  // Tells assistive technology what changed in the text since it was last told.
  void AnnounceTextChange();
  // Tells of the caret's move and of a new selection, given the ones before.
  void AnnounceSelection(Place anchorBefore, Place cursorBefore);

  ErrorLog* log_;
  const std::vector<ErrorLine>* lines_;  // the log's lines, or kept_ once the log is gone
  std::vector<ErrorLine> kept_;
  std::size_t shownLines_ = 0;
  bool layoutPending_ = false;
  bool scrollToEnd_ = false;
  Place anchor_, cursor_;
  bool selecting_ = false;
  // The character offset Up and Down keep to as they cross shorter lines (-1: the caret's).
  int goalOffset_ = -1;
  mutable std::unique_ptr<QTextDocument> document_;  // null when the lines changed since
  // lineEnds_[i]: where line i ends in the text; counted on request for the lines so far.
  mutable std::vector<qsizetype> lineEnds_;
  // What assistive technology was last told: the lines, and the text's length (-1 when
  // it was not counted, as no client was listening); whether the log was cleared since.
  std::size_t announcedLines_ = 0;
  qsizetype announcedLength_ = -1;
  bool clearedSinceAnnounced_ = false;
  mutable std::uint64_t linesLaidOut_ = 0;
  bool leaving_ = false;  // the focus goes on after leaving was reported
};

}  // namespace wb::gui
