#include "workbench/gui/error_window.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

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
    : QAbstractScrollArea(parent), log_(&log), lines_(&log.Lines()), shownLines_(log.Lines().size()) {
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
  anchor_ = {};
  cursor_ = {count - 1, static_cast<int>(ShownText(count - 1).size())};
  CopySelection(true);
  viewport()->update();
}

void ErrorWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  anchor_ = cursor_ = PlaceAt(event->position().toPoint());
  selecting_ = true;
  viewport()->update();
}

void ErrorWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
  cursor_ = PlaceAt(event->position().toPoint());
  viewport()->update();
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

// ---- what the window reports ---------------------------------------------------------

void ErrorWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  emit keyPressed();
}

void ErrorWindow::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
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
