#include "workbench/gui/error_window.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <algorithm>
#include <climits>
#include <cmath>

#include "workbench/gui/error_window_accessible.h"
#include "workbench/gui/qt_text.h"

namespace wb::gui {
namespace {

constexpr int kFontPixels = 15;
constexpr qreal kMargin = 4;  // around the text, as a text document leaves it
const QColor kBackground(0xFF, 0xFF, 0xE1);  // the system's tooltip colour
// Long lines break between words, or within a word wider than the window.
constexpr QTextOption::WrapMode kWrap = QTextOption::WrapAtWordBoundaryOrAnywhere;

}  // namespace

ErrorWindow::ErrorWindow(ErrorLog& log, QWidget* parent)
    : QAbstractScrollArea(parent),
      log_(&log),
      lines_(&log.Lines()),
      shownLines_(log.Lines().size()),
      announcedLines_(shownLines_) {
  ErrorWindowAccessible::Install();
  setObjectName("RichEdit1");
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::Box);
  setLineWidth(2);
  viewport()->setCursor(Qt::IBeamCursor);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, kBackground);
  palette.setColor(QPalette::Text, ColourOf(LineColour::Navy));
  setPalette(palette);
  QFont font("DejaVu Sans");
  font.setPixelSize(kFontPixels);
  setFont(font);
  verticalScrollBar()->setSingleStep(1);
  hide();
  log.SetObserver(this);
  if (shownLines_ > 0) LayOutLater(true);
}

ErrorWindow::~ErrorWindow() {
  if (log_ != nullptr) log_->SetObserver(nullptr);
}

QColor ErrorWindow::ColourOf(LineColour colour) {
  switch (colour) {
    case LineColour::Navy: return {0x00, 0x00, 0x80};
    case LineColour::Red: return {0xFF, 0x00, 0x00};
    case LineColour::Blue: return {0x00, 0x00, 0xFF};
    case LineColour::Green: return {0x00, 0x80, 0x00};
    case LineColour::Fuchsia: return {0xFF, 0x00, 0xFF};
  }
  return {};
}

// ---- the lines ----------------------------------------------------------------

void ErrorWindow::LineAppended(const ErrorLine&) {
  ++shownLines_;
  LinesChanged();
  LayOutLater(true);
}

void ErrorWindow::Cleared() {
  shownLines_ = 0;
  lineEnds_.clear();
  clearedSinceAnnounced_ = true;
  anchor_ = cursor_ = Place{};
  selecting_ = false;
  LinesChanged();
  LayOutLater(false);
}

void ErrorWindow::LogDestroyed() {
  kept_.assign(lines_->begin(), lines_->begin() + static_cast<std::ptrdiff_t>(LineCount()));
  lines_ = &kept_;
  log_ = nullptr;
  blockSignals(true);
}

void ErrorWindow::FontSizeChanged(int points) {
  QFont font = this->font();
  font.setPointSize(points);
  setFont(font);
}

std::size_t ErrorWindow::LineCount() const { return std::min(shownLines_, lines_->size()); }

QString ErrorWindow::ShownText(std::size_t line) const { return Shown((*lines_)[line].text); }

QFont ErrorWindow::LineFont(bool bold) const {
  QFont font = this->font();
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

// Drawn anew when the window lays out its lines, once the command has ended.
void ErrorWindow::LinesChanged() { document_.reset(); }

QString ErrorWindow::toPlainText() const {
  QString text;
  for (std::size_t i = 0; i < LineCount(); ++i) {
    if (i > 0) text += u'\n';
    text += ShownText(i);
  }
  return text;
}

const QTextDocument* ErrorWindow::document() const {
  if (document_ != nullptr) return document_.get();
  document_ = std::make_unique<QTextDocument>();
  document_->setUndoRedoEnabled(false);
  document_->setDefaultFont(font());
  QTextOption option = document_->defaultTextOption();
  option.setWrapMode(kWrap);
  document_->setDefaultTextOption(option);
  QTextCursor cursor(document_.get());
  for (std::size_t i = 0; i < LineCount(); ++i) {
    const ErrorLine& line = (*lines_)[i];
    QTextCharFormat format;
    format.setForeground(ColourOf(line.colour));
    format.setFontWeight(line.bold ? QFont::Bold : QFont::Normal);
    if (i > 0) cursor.insertBlock(QTextBlockFormat(), format);
    cursor.setBlockCharFormat(format);
    cursor.insertText(ShownText(i), format);
  }
  return document_.get();
}

// ---- layout and scrolling -----------------------------------------------------------

qreal ErrorWindow::TextWidth() const { return std::max<qreal>(viewport()->width() - 2 * kMargin, 1); }

qreal ErrorWindow::LayOut(std::size_t line, QTextLayout& layout) const {
  ++linesLaidOut_;
  QString text = ShownText(line);
  text.replace(u'\n', QChar::LineSeparator);
  layout.setText(text);
  layout.setFont(LineFont((*lines_)[line].bold));
  QTextOption option;
  option.setWrapMode(kWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  const qreal width = TextWidth();
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    row.setLeadingIncluded(true);
    row.setLineWidth(width);
    row.setPosition(QPointF(0, height));
    height += row.height();
  }
  layout.endLayout();
  return height;
}

// The scroll bar counts lines: its value is the first line shown, its end the first
// line from which the rest fills the window.
void ErrorWindow::UpdateScrollRange() {
  const std::size_t count = LineCount();
  const qreal room = viewport()->height() - 2 * kMargin;
  std::size_t first = count;
  qreal height = 0;
  while (first > 0) {
    QTextLayout layout;
    height += LayOut(first - 1, layout);
    if (height > room && first < count) break;
    --first;
  }
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, static_cast<int>(std::min<std::size_t>(first, INT_MAX)));
  bar->setPageStep(static_cast<int>(std::max<std::size_t>(count - first, 1)));
}

void ErrorWindow::LayOutLater(bool toEnd) {
  // A command appends its lines without returning to the event loop: nothing is
  // drawn before it ends, so the window sets its scroll range (and scrolls to the
  // end) once, when it has.
  scrollToEnd_ = scrollToEnd_ || toEnd;
  if (layoutPending_) return;
  layoutPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        layoutPending_ = false;
        UpdateScrollRange();
        viewport()->update();
        if (scrollToEnd_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        scrollToEnd_ = false;
        AnnounceTextChange();
      },
      Qt::QueuedConnection);
}

void ErrorWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRange();
}

void ErrorWindow::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    document_.reset();
    LayOutLater(false);
    viewport()->update();
  }
}

void ErrorWindow::scrollContentsBy(int, int) { viewport()->update(); }

std::vector<ErrorWindow::ShownLine> ErrorWindow::ShownLines() const {
  std::vector<ShownLine> shown;
  const std::size_t count = LineCount();
  const QScrollBar* bar = verticalScrollBar();
  const qreal bottom = viewport()->height();
  if (bar->maximum() > 0 && bar->value() == bar->maximum()) {
    // At the end the last line ends above the lower margin, as a document scrolled to
    // its end shows it, and the lines above it fill the window up to its top.
    qreal y = bottom - kMargin;
    for (std::size_t i = count; i > 0 && y > 0; --i) {
      auto layout = std::make_unique<QTextLayout>();
      y -= LayOut(i - 1, *layout);
      shown.push_back({i - 1, y, std::move(layout)});
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
  }
  qreal y = kMargin;
  for (std::size_t i = static_cast<std::size_t>(bar->value()); i < count && y < bottom; ++i) {
    auto layout = std::make_unique<QTextLayout>();
    const qreal height = LayOut(i, *layout);
    shown.push_back({i, y, std::move(layout)});
    y += height;
  }
  return shown;
}

void ErrorWindow::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const Place from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
  for (const ShownLine& line : ShownLines()) {
    QList<QTextLayout::FormatRange> selection;
    if (HasSelection() && line.index >= from.line && line.index <= to.line) {
      const int start = line.index == from.line ? from.offset : 0;
      const int end = line.index == to.line ? to.offset : static_cast<int>(line.layout->text().size()) + 1;
      QTextLayout::FormatRange range;
      range.start = start;
      range.length = end - start;
      range.format.setBackground(palette().brush(QPalette::Highlight));
      range.format.setForeground(palette().brush(QPalette::HighlightedText));
      selection.push_back(range);
    }
    painter.setPen(ColourOf((*lines_)[line.index].colour));
    line.layout->draw(&painter, QPointF(kMargin, line.y), selection);
    // The caret, where the keys read from, while the window has the focus.
    if (line.index == cursor_.line && hasFocus()) line.layout->drawCursor(&painter, QPointF(kMargin, line.y), cursor_.offset);
  }
}

// ---- selecting with the mouse -----------------------------------------------------------

ErrorWindow::Place ErrorWindow::PlaceAt(QPoint point) const {
  const std::vector<ShownLine> shown = ShownLines();
  if (shown.empty()) return {};
  if (point.y() < shown.front().y) return {shown.front().index, 0};
  for (const ShownLine& line : shown) {
    const QTextLayout& layout = *line.layout;
    const bool last = &line == &shown.back();
    for (int r = 0; r < layout.lineCount(); ++r) {
      const QTextLine row = layout.lineAt(r);
      if (point.y() < line.y + row.y() + row.height() || (last && r + 1 == layout.lineCount()))
        return {line.index, row.xToCursor(point.x() - kMargin)};
    }
  }
  return {};
}

QString ErrorWindow::SelectedText() const {
  const Place from = std::min(anchor_, cursor_), to = std::max(anchor_, cursor_);
  QString text;
  for (std::size_t i = from.line; i <= to.line && i < LineCount(); ++i) {
    const QString line = ShownText(i);
    const int start = i == from.line ? from.offset : 0;
    const int end = i == to.line ? to.offset : static_cast<int>(line.size());
    if (i > from.line) text += u'\n';
    text += line.mid(start, end - start);
  }
  return text;
}

void ErrorWindow::CopySelection(bool toMouseSelection) const {
  QClipboard* clipboard = QApplication::clipboard();
  if (!HasSelection()) return;
  if (!toMouseSelection)
    clipboard->setText(SelectedText());
  else if (clipboard->supportsSelection())
    clipboard->setText(SelectedText(), QClipboard::Selection);
}

void ErrorWindow::SelectAll() {
  const std::size_t count = LineCount();
  if (count == 0) return;
  Select({}, {count - 1, static_cast<int>(ShownText(count - 1).size())});
  CopySelection(true);
}

void ErrorWindow::Select(Place anchor, Place cursor) {
  const Place anchorBefore = anchor_, cursorBefore = cursor_;
  anchor_ = anchor;
  cursor_ = cursor;
  goalOffset_ = -1;
  viewport()->update();
  if (anchor != anchorBefore || cursor != cursorBefore) AnnounceSelection(anchorBefore, cursorBefore);
}

void ErrorWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  const Place place = PlaceAt(event->position().toPoint());
  Select(place, place);
  selecting_ = true;
}

void ErrorWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
  Select(anchor_, PlaceAt(event->position().toPoint()));
}

void ErrorWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !selecting_) return QAbstractScrollArea::mouseReleaseEvent(event);
  selecting_ = false;
  CopySelection(true);
}

void ErrorWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("&Copy") + u'\t' + QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
  copy->setEnabled(HasSelection());
  connect(copy, &QAction::triggered, this, [this] { CopySelection(false); });
  menu.addSeparator();
  QAction* all =
      menu.addAction(tr("Select All") + u'\t' + QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText));
  all->setEnabled(LineCount() > 0);
  connect(all, &QAction::triggered, this, [this] { SelectAll(); });
  menu.exec(event->globalPos());
}

// ---- the text as assistive technology reads it ---------------------------------------

void ErrorWindow::CountLineEnds() const {
  const std::size_t count = LineCount();
  if (lineEnds_.size() > count) lineEnds_.resize(count);
  lineEnds_.reserve(count);
  for (std::size_t i = lineEnds_.size(); i < count; ++i)
    lineEnds_.push_back((i == 0 ? 0 : lineEnds_.back() + 1) + ShownText(i).size());
}

qsizetype ErrorWindow::TextLength() const {
  CountLineEnds();
  return lineEnds_.empty() ? 0 : lineEnds_.back();
}

qsizetype ErrorWindow::LineStart(std::size_t line) const {
  CountLineEnds();
  return line == 0 ? 0 : lineEnds_[line - 1] + 1;
}

qsizetype ErrorWindow::LineEnd(std::size_t line) const {
  CountLineEnds();
  return lineEnds_[line];
}

std::size_t ErrorWindow::LineAtOffset(qsizetype offset) const {
  CountLineEnds();
  if (lineEnds_.empty()) return 0;
  const auto end = std::lower_bound(lineEnds_.begin(), lineEnds_.end(), offset);
  return end == lineEnds_.end() ? lineEnds_.size() - 1 : static_cast<std::size_t>(end - lineEnds_.begin());
}

QString ErrorWindow::TextBetween(qsizetype start, qsizetype end) const {
  const qsizetype length = TextLength();
  start = std::clamp<qsizetype>(start, 0, length);
  end = std::clamp<qsizetype>(end, start, length);
  QString text;
  for (std::size_t line = LineAtOffset(start); start < end; ++line) {
    const qsizetype lineStart = LineStart(line), lineEnd = LineEnd(line);
    text += ShownText(line).mid(start - lineStart, std::min(end, lineEnd) - start);
    if (end > lineEnd) text += u'\n';
    start = lineEnd + 1;
  }
  return text;
}

qsizetype ErrorWindow::OffsetOf(Place place) const {
  if (LineCount() == 0) return 0;
  const std::size_t line = std::min(place.line, LineCount() - 1);
  return LineStart(line) + std::clamp<qsizetype>(place.offset, 0, LineEnd(line) - LineStart(line));
}

ErrorWindow::Place ErrorWindow::PlaceOf(qsizetype offset) const {
  if (LineCount() == 0) return {};
  const std::size_t line = LineAtOffset(offset);
  const qsizetype start = LineStart(line);
  return {line, static_cast<int>(std::clamp<qsizetype>(offset - start, 0, LineEnd(line) - start))};
}

QRect ErrorWindow::CharacterRect(qsizetype offset) const {
  const Place place = PlaceOf(offset);
  for (const ShownLine& line : ShownLines()) {
    if (line.index != place.line) continue;
    const QTextLine row = line.layout->lineForTextPosition(place.offset);
    if (!row.isValid()) return {};
    const qreal x = row.cursorToX(place.offset);
    const qreal next = place.offset < line.layout->text().size() ? row.cursorToX(place.offset + 1) : x;
    return QRectF(kMargin + std::min(x, next), line.y + row.y(), std::max<qreal>(std::abs(next - x), 1), row.height())
        .toAlignedRect();
  }
  return {};
}

qsizetype ErrorWindow::OffsetAt(QPoint point) const {
  if (!viewport()->rect().contains(point)) return -1;
  for (const ShownLine& line : ShownLines()) {
    const QTextLayout& layout = *line.layout;
    for (int r = 0; r < layout.lineCount(); ++r) {
      const QTextLine row = layout.lineAt(r);
      const qreal top = line.y + row.y();
      if (point.y() < top || point.y() >= top + row.height()) continue;
      if (point.x() < kMargin || point.x() >= kMargin + row.naturalTextWidth()) return -1;
      return OffsetOf({line.index, row.xToCursor(point.x() - kMargin, QTextLine::CursorOnCharacter)});
    }
  }
  return -1;
}

void ErrorWindow::ScrollToLine(std::size_t line) {
  for (const ShownLine& shown : ShownLines())
    if (shown.index == line) return;
  verticalScrollBar()->setValue(static_cast<int>(std::min<std::size_t>(line, INT_MAX)));
}

void ErrorWindow::AnnounceTextChange() {
  const std::size_t lines = LineCount();
  if (!ErrorWindowAccessible::Listened()) {
    // Nobody listens: nothing is counted.
    announcedLines_ = lines;
    announcedLength_ = -1;
    clearedSinceAnnounced_ = false;
    return;
  }
  const qsizetype length = TextLength();
  if (clearedSinceAnnounced_) {
    // The lines told before are gone with the clear: as a text edit does for text it
    // no longer holds, the removal is told as that many blanks.
    const QString removed(std::max<qsizetype>(announcedLength_, 0), u' ');
    const QString inserted = TextBetween(0, length);
    if (!removed.isEmpty() && !inserted.isEmpty()) {
      QAccessibleTextUpdateEvent event(this, 0, removed, inserted);
      ErrorWindowAccessible::Tell(&event);
    } else if (!removed.isEmpty()) {
      QAccessibleTextRemoveEvent event(this, 0, removed);
      ErrorWindowAccessible::Tell(&event);
    } else if (!inserted.isEmpty()) {
      QAccessibleTextInsertEvent event(this, 0, inserted);
      ErrorWindowAccessible::Tell(&event);
    }
  } else if (lines > announcedLines_) {
    const qsizetype from = announcedLines_ == 0 ? 0 : LineEnd(announcedLines_ - 1);
    QAccessibleTextInsertEvent event(this, static_cast<int>(from), TextBetween(from, length));
    ErrorWindowAccessible::Tell(&event);
  }
  announcedLines_ = lines;
  announcedLength_ = length;
  clearedSinceAnnounced_ = false;
}

// As a text edit tells it: the caret's move, and a selection made, changed or dropped.
void ErrorWindow::AnnounceSelection(Place anchorBefore, Place cursorBefore) {
  if (!ErrorWindowAccessible::Listened()) return;
  const qsizetype anchor = OffsetOf(anchor_), cursor = OffsetOf(cursor_);
  if (cursor != OffsetOf(cursorBefore)) {
    QAccessibleTextCursorEvent moved(this, static_cast<int>(cursor));
    ErrorWindowAccessible::Tell(&moved);
  }
  // A selection as its start and end; none as (0, 0).
  const auto range = [this](Place a, Place b) -> std::pair<qsizetype, qsizetype> {
    const qsizetype x = OffsetOf(a), y = OffsetOf(b);
    if (x == y) return {0, 0};
    return {std::min(x, y), std::max(x, y)};
  };
  if (range(anchor_, cursor_) == range(anchorBefore, cursorBefore)) return;
  QAccessibleTextSelectionEvent selected(this, static_cast<int>(std::min(anchor, cursor)),
                                         static_cast<int>(std::max(anchor, cursor)));
  selected.setCursorPosition(static_cast<int>(cursor));
  ErrorWindowAccessible::Tell(&selected);
}

// ---- what the window reports ---------------------------------------------------------

void ErrorWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (ReadingKey(event)) return;
  // Held for a key that reads the list (Shift+Down, Ctrl+C).
  if (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control) return;
  emit keyPressed();
}

// ---- reading from the keyboard ---------------------------------------------------------

bool ErrorWindow::ReadingKey(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopySelection(false);
    return true;
  }
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) != 0) return false;
  const bool control = (modifiers & Qt::ControlModifier) != 0;
  const bool extend = (modifiers & Qt::ShiftModifier) != 0;
  const std::size_t count = LineCount();
  const Place end = count == 0 ? Place{} : Place{count - 1, static_cast<int>(ShownText(count - 1).size())};
  const int lineLength = count == 0 ? 0 : static_cast<int>(ShownText(cursor_.line).size());
  const int goal = goalOffset_ >= 0 ? goalOffset_ : cursor_.offset;
  bool keepsGoal = false;
  Place to = cursor_;
  switch (event->key()) {
    case Qt::Key_Left:
      if (control) to = WordBefore(cursor_);
      else if (cursor_.offset > 0) to.offset = cursor_.offset - 1;
      else if (cursor_.line > 0) to = {cursor_.line - 1, static_cast<int>(ShownText(cursor_.line - 1).size())};
      break;
    case Qt::Key_Right:
      if (control) to = WordAfter(cursor_);
      else if (cursor_.offset < lineLength) to.offset = cursor_.offset + 1;
      else if (cursor_.line + 1 < count) to = {cursor_.line + 1, 0};
      break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const long long step = event->key() == Qt::Key_Up ? -1 : 1;
      if (control) {
        // To the start of the line, or of the line before or after.
        to = step < 0 && cursor_.offset > 0 ? Place{cursor_.line, 0} : LinesAway(cursor_, step);
        to.offset = 0;
      } else {
        to = LinesAway(cursor_, step);
        to.offset = std::min(goal, static_cast<int>(ShownText(to.line).size()));
        keepsGoal = true;
      }
      break;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const long long page = static_cast<long long>(std::max<std::size_t>(LinesShownWhole(), 2) - 1);
      to = LinesAway(cursor_, event->key() == Qt::Key_PageUp ? -page : page);
      to.offset = std::min(goal, count == 0 ? 0 : static_cast<int>(ShownText(to.line).size()));
      keepsGoal = true;
      QScrollBar* bar = verticalScrollBar();
      bar->setValue(bar->value() + static_cast<int>(event->key() == Qt::Key_PageUp ? -page : page));
      break;
    }
    case Qt::Key_Home: to = control ? Place{} : Place{cursor_.line, 0}; break;
    case Qt::Key_End: to = control ? end : Place{cursor_.line, lineLength}; break;
    default: return false;
  }
  // The caret's line is drawn before a client hears of the move, as a text edit scrolls
  // to its caret first: what the client then reads or shows at the caret is on screen.
  if (count > 0) ShowLine(to.line);
  Select(extend ? anchor_ : to, to);
  if (keepsGoal) goalOffset_ = goal;
  if (extend) CopySelection(true);
  return true;
}

ErrorWindow::Place ErrorWindow::LinesAway(Place place, long long lines) const {
  const std::size_t count = LineCount();
  if (count == 0) return {};
  const long long line = std::clamp<long long>(static_cast<long long>(place.line) + lines, 0,
                                               static_cast<long long>(count) - 1);
  return {static_cast<std::size_t>(line), place.offset};
}

// The start of the next word, as Ctrl+Right finds it in a text edit; past a line's
// last word the end of the line, and from there the start of the next line.
ErrorWindow::Place ErrorWindow::WordAfter(Place place) const {
  const QString text = ShownText(place.line);
  if (place.offset >= text.size()) return place.line + 1 < LineCount() ? Place{place.line + 1, 0} : place;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
  finder.setPosition(place.offset);
  qsizetype next = finder.toNextBoundary();
  while (next > 0 && next < text.size() &&
         (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) || text[next].isSpace()))
    next = finder.toNextBoundary();
  return {place.line, static_cast<int>(next < 0 ? text.size() : next)};
}

// The start of this word or of the word before, as Ctrl+Left finds it; from a line's
// start the end of the line before.
ErrorWindow::Place ErrorWindow::WordBefore(Place place) const {
  if (place.offset <= 0)
    return place.line > 0 ? Place{place.line - 1, static_cast<int>(ShownText(place.line - 1).size())} : place;
  const QString text = ShownText(place.line);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
  finder.setPosition(std::min<qsizetype>(place.offset, text.size()));
  qsizetype previous = finder.toPreviousBoundary();
  while (previous > 0 &&
         (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) || text[previous].isSpace()))
    previous = finder.toPreviousBoundary();
  return {place.line, static_cast<int>(std::max<qsizetype>(previous, 0))};
}

std::size_t ErrorWindow::LinesShownWhole() const {
  std::size_t whole = 0;
  const qreal bottom = viewport()->height();
  for (const ShownLine& line : ShownLines())
    if (line.y >= 0 && line.y + line.layout->boundingRect().height() <= bottom) ++whole;
  return std::max<std::size_t>(whole, 1);
}

// The window scrolls down from where it is to the first top line from which line is
// drawn whole, stopping at the end of the range and at line itself; above the top it
// scrolls up to line. Lines drawn from a top line down fill the window from its upper
// margin, so the first such top line is found by adding up the heights of line and of
// the lines above it, up to a window's height: a jump costs the same however far it goes.
void ErrorWindow::ShowLine(std::size_t line) {
  QScrollBar* bar = verticalScrollBar();
  if (line < static_cast<std::size_t>(bar->value())) bar->setValue(static_cast<int>(std::min<std::size_t>(line, INT_MAX)));
  const auto from = static_cast<std::size_t>(bar->value());
  const auto end = static_cast<std::size_t>(bar->maximum());
  if (from >= end || from >= line) return;
  const qreal room = viewport()->height() - kMargin;
  QTextLayout layout;
  LayOut(line, layout);
  qreal height = layout.boundingRect().height();
  std::size_t top = line;
  if (height > room) {
    top = end;  // drawn whole from no top line
  } else {
    while (top > from) {
      QTextLayout above;
      const qreal taller = height + LayOut(top - 1, above);
      if (taller > room) break;
      height = taller;
      --top;
    }
  }
  bar->setValue(static_cast<int>(std::min({top, end, line, std::size_t{INT_MAX}})));
}

void ErrorWindow::HideAndLeave() {
  const bool hadFocus = hasFocus();
  hide();  // moves the focus on to the next control that takes it, which leaves the window
  if (hadFocus && !hasFocus()) return;
  emit left();
  if (!hasFocus()) return;
  const QScopedValueRollback<bool> leaving(leaving_, true);
  focusNextPrevChild(true);
}

void ErrorWindow::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  if (leaving_) return;
  switch (event->reason()) {
    case Qt::PopupFocusReason:         // a menu or a popup opened over it
    case Qt::MenuBarFocusReason:       // the menu bar took the keyboard
    case Qt::ActiveWindowFocusReason:  // another window (a message box) became active
      return;
    default:
      emit left();
  }
}

void ErrorWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  emit doubleClicked();
}

}  // namespace wb::gui
