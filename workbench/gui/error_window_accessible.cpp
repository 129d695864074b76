/*
 * Presents the error window to assistive technology as a read-only, multi-line text that can be
 * selected. Install registers a factory once, and that factory wraps each ErrorWindow in an
 * ErrorWindowAccessible. Text, selection, caret and geometry calls are answered by the window's
 * private helpers, which read the lines from the log and map between text offsets and places.
 * Searches by boundary run on a few lines at a time in a TextPiece, and the window of lines widens
 * until the answer no longer touches its edge. Events reach a listener when one is set, and
 * otherwise reach Qt.
 */
#include "workbench/gui/error_window_accessible.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>
#include <mutex>

#include "workbench/gui/error_window.h"

namespace wb::gui {
namespace {

// The class name must match exactly, so any other class, including a subclass of ErrorWindow, gets
// nullptr and is left to Qt's other factories.
QAccessibleInterface* ErrorWindowFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(ErrorWindow::staticMetaObject.className())) return nullptr;
  auto* window = qobject_cast<ErrorWindow*>(object);
  return window != nullptr ? new ErrorWindowAccessible(window) : nullptr;
}

// Set by SetListener and shared by every window: while it is set, events go to it instead of Qt.
ErrorWindowAccessible::Listener listener = nullptr;

// Narrows to int by saturating rather than wrapping; for example, a length of 3,000,000,000
// becomes INT_MAX.
int Clamped(qsizetype value) { return static_cast<int>(std::clamp<qsizetype>(value, INT_MIN, INT_MAX)); }

// A few lines of the text, searched by Qt's own rules for characters, words, sentences
// and lines (those of QAccessibleTextInterface, which read the whole text they get).
class TextPiece final : public QAccessibleTextInterface {
 public:
  // Offsets given to a piece count from its own first character, not from the window's text.
  explicit TextPiece(QString text) : text_(std::move(text)) {}

  // Qt's own search for the word or sentence at an offset never returns where no item
  // can start or end before the offset (a word or sentence that ends the text, at its
  // end; a text that starts between words, at its start). There it answers here, as it
  // answers everywhere else: from the offset to the next start or end of an item.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override {
    // Only word and sentence searches at the text's start, at its end or at -1 (its end) in a
    // non-empty text take this path; Grapheme only marks the other boundary types, which all go to
    // Qt's own search.
    const qsizetype size = text_.size();
    const auto finderType = boundaryType == QAccessible::WordBoundary       ? QTextBoundaryFinder::Word
                            : boundaryType == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                                            : QTextBoundaryFinder::Grapheme;
    if (finderType != QTextBoundaryFinder::Grapheme && size > 0 && (offset == size || offset == -1 || offset == 0)) {
      QTextBoundaryFinder finder(finderType, text_);
      finder.setPosition(offset == -1 ? size : offset);
      const auto items = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
      const bool itemHere = (finder.boundaryReasons() & items) != 0;
      // At the end, where a word or sentence ends, the answer is empty, with both offsets at the
      // size; for "ab" at offset 2 that is "" at [2,2].
      if (finder.position() == size && itemHere) {
        *startOffset = *endOffset = static_cast<int>(size);
        return {};
      }
      // At a start that falls between items, the search walks on to the first start or end of an
      // item; for " ab" that gives " " at [0,1]. When no boundary follows, toNextBoundary returns
      // -1 and the whole text is taken.
      if (finder.position() == 0 && !itemHere) {
        qsizetype next = 0;
        do next = finder.toNextBoundary();
        while (next > 0 && next < size && (finder.boundaryReasons() & items) == 0);
        *startOffset = 0;
        *endOffset = static_cast<int>(next < 0 ? size : next);
        return text_.left(*endOffset);
      }
    }
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
  }

  QString text(int startOffset, int endOffset) const override { return text_.mid(startOffset, endOffset - startOffset); }
  int characterCount() const override { return static_cast<int>(text_.size()); }
  // Pieces serve only for searches, so the caret, selection, geometry and attribute answers below
  // are fixed and empty.
  int cursorPosition() const override { return 0; }

  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = -1;
    return {};
  }

 private:
  QString text_;
};

// Formats a colour as an attribute value; alpha is dropped.
QString Rgb(const QColor& colour) {
  return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

}  // namespace

// The role is EditableText so that readers offer text navigation, while state() marks the text
// read-only.
ErrorWindowAccessible::ErrorWindowAccessible(ErrorWindow* window)
    : QAccessibleWidget(window, QAccessible::EditableText) {}

// call_once makes the factory register only once, however many windows call Install and from
// whichever thread.
void ErrorWindowAccessible::Install() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(ErrorWindowFactory); });
}

void ErrorWindowAccessible::SetListener(Listener l) { listener = l; }

// Whether an event would reach anyone, either the listener or an active Qt client.
bool ErrorWindowAccessible::Listened() { return listener != nullptr || QAccessible::isActive(); }

// Each event goes to the listener or to Qt, never to both.
void ErrorWindowAccessible::Tell(QAccessibleEvent* event) {
  if (listener != nullptr)
    listener(event);
  else
    QAccessible::updateAccessibility(event);
}

// The factory only builds this for an ErrorWindow, so the static_cast holds.
ErrorWindow* ErrorWindowAccessible::errorWindow() const { return static_cast<ErrorWindow*>(widget()); }

QAccessible::Role ErrorWindowAccessible::role() const { return QAccessible::EditableText; }

// Adds read-only, multi-line and selectable text to the widget's own state.
QAccessible::State ErrorWindowAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.multiLine = true;
  state.selectableText = true;
  return state;
}

QString ErrorWindowAccessible::text(QAccessible::Text t) const {
  // The Value is the whole text, lines joined by "\n".
  if (t == QAccessible::Value) return errorWindow()->TextBetween(0, errorWindow()->TextLength());
  return QAccessibleWidget::text(t);
}

// This object implements the text interface itself.
void* ErrorWindowAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// ---- selection and caret: the window's mouse selection ----------------------------------

void ErrorWindowAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // Only index 0 exists, and with no selection the answer stays [0,0].
  const ErrorWindow* w = errorWindow();
  if (selectionIndex != 0 || !w->HasSelection()) return;
  // Anchor and cursor are ordered with min and max because a backward selection puts the anchor
  // after the cursor.
  const qsizetype anchor = w->OffsetOf(w->anchor_), cursor = w->OffsetOf(w->cursor_);
  *startOffset = Clamped(std::min(anchor, cursor));
  *endOffset = Clamped(std::max(anchor, cursor));
}

int ErrorWindowAccessible::selectionCount() const { return errorWindow()->HasSelection() ? 1 : 0; }

// The window has one selection: adding one replaces it.
void ErrorWindowAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

// Removing the selection collapses it onto the caret, which stays where it was.
void ErrorWindowAccessible::removeSelection(int selectionIndex) {
  ErrorWindow* w = errorWindow();
  if (selectionIndex == 0) w->Select(w->cursor_, w->cursor_);
}

void ErrorWindowAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  ErrorWindow* w = errorWindow();
  // PlaceOf maps the offsets into the text, and Select redraws and announces the change.
  if (selectionIndex == 0) w->Select(w->PlaceOf(startOffset), w->PlaceOf(endOffset));
}

int ErrorWindowAccessible::cursorPosition() const { return Clamped(errorWindow()->OffsetOf(errorWindow()->cursor_)); }

// Moving the caret also drops any selection.
void ErrorWindowAccessible::setCursorPosition(int position) {
  ErrorWindow* w = errorWindow();
  w->Select(w->PlaceOf(position), w->PlaceOf(position));
}

// ---- the text -------------------------------------------------------------------

int ErrorWindowAccessible::characterCount() const { return Clamped(errorWindow()->TextLength()); }

QString ErrorWindowAccessible::text(int startOffset, int endOffset) const {
  return errorWindow()->TextBetween(startOffset, endOffset);
}

QString ErrorWindowAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const {
  // Before, at and after all go through Piece, differing only in side.
  return Piece(Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString ErrorWindowAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
  return Piece(Side::After, offset, boundaryType, startOffset, endOffset);
}

QString ErrorWindowAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  return Piece(Side::At, offset, boundaryType, startOffset, endOffset);
}

QString ErrorWindowAccessible::Piece(Side side, int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
  // Runs the TextPiece search for the side asked; the return after the switch only covers values
  // outside the enum.
  const auto search = [side, boundaryType](const TextPiece& piece, int at, int* start, int* end) {
    switch (side) {
      case Side::Before: return piece.textBeforeOffset(at, boundaryType, start, end);
      case Side::At: return piece.textAtOffset(at, boundaryType, start, end);
      case Side::After: return piece.textAfterOffset(at, boundaryType, start, end);
    }
    return QString();
  };
  const ErrorWindow* w = errorWindow();
  const qsizetype length = w->TextLength();
  // By Qt's convention, -1 means the end of the text and -2 means the caret.
  if (offset == -1) offset = Clamped(length);
  if (offset == -2) offset = cursorPosition();
  *startOffset = *endOffset = -1;
  // An offset outside the text gives an empty answer, with both offsets at -1.
  if (offset < 0 || offset > length) return {};
  // With no boundary the answer is the whole text, so the search gets all of it at once.
  if (boundaryType == QAccessible::NoBoundary) return search(TextPiece(w->TextBetween(0, length)), offset, startOffset, endOffset);

  // A line break ends every character, word, sentence and line, so the lines around
  // offset answer as the whole text would, unless the answer reaches the edge of the
  // lines taken: then the search is run again on twice as many lines on that side.
  const std::size_t count = w->LineCount();
  const std::size_t line = w->LineAtOffset(offset);
  std::size_t first = line > 0 ? line - 1 : 0;
  std::size_t last = std::min(line + 2, count);  // the lines [first, last)
  for (;;) {
    const qsizetype from = w->LineStart(first);
    // Each line's "\n" is included, because LineStart(last) lies after the "\n" of the line before
    // it.
    const qsizetype to = last < count ? w->LineStart(last) : length;
    int start = -1, end = -1;
    // The offset is made relative to the piece.
    const QString found = search(TextPiece(w->TextBetween(from, to)), Clamped(offset - from), &start, &end);
    const bool moreBefore = first > 0, moreAfter = last < count;
    bool growBefore = false, growAfter = false;
    // Negative offsets mean nothing was found in the piece: a search before grows towards earlier
    // lines, and a search at or after grows towards later ones.
    if (start < 0 || end < 0) {
      // The search ran off the lines taken: before them, or after them.
      growBefore = moreBefore && side == Side::Before;
      growAfter = moreAfter && side != Side::Before;
    } else {
      // An answer touching an edge of the piece may go on past it, so that side grows when more
      // lines lie there.
      growBefore = moreBefore && start == 0;
      growAfter = moreAfter && end == to - from;
    }
    // Offsets found in the piece are shifted back to offsets of the whole text; -1 is kept as it
    // is.
    if (!growBefore && !growAfter) {
      *startOffset = start < 0 ? start : Clamped(from + start);
      *endOffset = end < 0 ? end : Clamped(from + end);
      return found;
    }
    // The piece doubles on each side that grows, capped at the first and last line; for [4,7) of
    // 10 growing after, it becomes [4,10). The loop ends because a side stops growing once it
    // reaches an end.
    const std::size_t taken = last - first;
    if (growBefore) first -= std::min(first, taken);
    if (growAfter) last += std::min(count - last, taken);
  }
}

// ---- where the text is drawn ---------------------------------------------------------

QRect ErrorWindowAccessible::characterRect(int offset) const {
  const ErrorWindow* w = errorWindow();
  // Only offsets of characters count here, so length itself is outside; a line that is not drawn
  // gives a null rect.
  if (offset < 0 || offset >= w->TextLength()) return {};
  QRect rect = w->CharacterRect(offset);
  if (rect.isNull()) return {};
  // The rect is moved from viewport coordinates to the global screen coordinates Qt expects.
  rect.moveTopLeft(w->viewport()->mapToGlobal(rect.topLeft()));
  return rect;
}

int ErrorWindowAccessible::offsetAtPoint(const QPoint& point) const {
  const ErrorWindow* w = errorWindow();
  // A point on no character keeps -1.
  return Clamped(w->OffsetAt(w->viewport()->mapFromGlobal(point)));
}

// Only the start counts: the window scrolls to the line holding it, and the end of the text is
// allowed.
void ErrorWindowAccessible::scrollToSubstring(int startIndex, int) {
  ErrorWindow* w = errorWindow();
  if (startIndex < 0 || startIndex > w->TextLength()) return;
  w->ScrollToLine(w->LineAtOffset(startIndex));
}

// Each line keeps the colour and weight it was appended in.
QString ErrorWindowAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // The run covers the whole line that holds offset, including its "\n"; the last line ends at the
  // text's length.
  const ErrorWindow* w = errorWindow();
  const qsizetype length = w->TextLength();
  *startOffset = *endOffset = -1;
  if (offset < 0 || offset >= length) return {};
  const std::size_t line = w->LineAtOffset(offset);
  *startOffset = Clamped(w->LineStart(line));
  *endOffset = Clamped(line + 1 < w->LineCount() ? w->LineStart(line + 1) : length);
  const ErrorLine& shown = (*w->lines_)[line];
  QString attributes = QStringLiteral("font-family:\"%1\";").arg(w->font().family());
  // The size is stated only for a font set in points, since pointSize is not positive for a font
  // sized in pixels.
  if (w->font().pointSize() > 0) attributes += QStringLiteral("font-size:%1pt;").arg(w->font().pointSize());
  attributes += QStringLiteral("font-weight:%1;").arg(shown.bold ? QStringLiteral("bold") : QStringLiteral("normal"));
  attributes += QStringLiteral("fg-color:%1;").arg(Rgb(ErrorWindow::ColourOf(shown.colour)));
  // The background is the palette's Base colour, the same for every line.
  attributes += QStringLiteral("bg-color:%1;").arg(Rgb(w->palette().color(QPalette::Base)));
  return attributes;
}

}  // namespace wb::gui
