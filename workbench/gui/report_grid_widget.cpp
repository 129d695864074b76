#include "workbench/gui/report_grid_widget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "workbench/core/cp1251.h"
#include "workbench/gui/qt_text.h"
#include "workbench/gui/report_grid_accessible.h"
#include "workbench/gui/wrapped_text.h"

namespace wb::gui {
namespace {

constexpr int kPadX = 3;
constexpr int kPadY = 2;
constexpr int kFontPixels = 13;
// The smallest size a header or title text is made to fit in.
constexpr int kSmallestFixedPixels = 8;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextExpandTabs;

const QColor kFixedBackground(0xE4, 0xE4, 0xE4);
const QColor kDataBackground(Qt::white);
const QColor kCurrentBackground(0xCC, 0xE0, 0xFF);
const QColor kCurrentFrame(0x1F, 0x4E, 0x9A);
const QColor kLineColour(0xA0, 0xA0, 0xA0);
const QColor kOutsideColour(0xF4, 0xF4, 0xF4);

QFont GridFont(bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font.setPixelSize(kFontPixels);
  font.setBold(bold);
  return font;
}

// The narrower stretches a header or title text is condensed to at the smallest size,
// each tried when the one before does not fit.
constexpr int kFixedStretches[] = {95, 90, 85};

// The grid's fonts differ only in size, stretch and weight: these name one of them.
ushort FontCode(const QFont& font) {
  return static_cast<ushort>(font.pixelSize() * 512 + font.stretch() * 2 + (font.bold() ? 1 : 0));
}

// What names a text measured in a font at a width among the measures kept.
QString MeasureKey(const QFont& font, int textWidth, const QString& text) {
  QString key;
  key.reserve(text.size() + 3);
  key += QChar(FontCode(font));
  key += QChar(static_cast<ushort>(textWidth & 0xFFFF));
  key += QChar(static_cast<ushort>(textWidth >> 16));
  key += text;
  return key;
}

std::string ToUtf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}


}  // namespace

ReportGridWidget::ReportGridWidget(QWidget* parent)
    : QAbstractScrollArea(parent),
      texts_(static_cast<std::size_t>(kStoreColumns * kStoreRows)),
      columnWidths_(static_cast<std::size_t>(kStoreColumns), 64),
      rowHeights_(static_cast<std::size_t>(kStoreRows), 24),
      dataFont_(GridFont(false)),
      fixedFont_(GridFont(true)),
      headerPixels_(kFontPixels),
      accessibility_(new ReportGridNotices(this)) {
  setFocusPolicy(Qt::StrongFocus);
  setFont(dataFont_);
  viewport()->setAutoFillBackground(false);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);

  editor_ = new QLineEdit(viewport());
  editor_->setFrame(false);
  editor_->hide();
  editor_->installEventFilter(this);
  connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (IsEditing()) StoreFromUser(editCell_.first, editCell_.second, text);
  });

  resize(requestedWidth_, requestedHeight_);
  UpdateScrollBars();
}

ReportGridWidget::~ReportGridWidget() = default;

// ---- the store --------------------------------------------------------------

bool ReportGridWidget::InStore(int column, int row) const {
  return column >= 0 && column < kStoreColumns && row >= 0 && row < kStoreRows;
}

std::string ReportGridWidget::Text(int column, int row) const {
  if (!InStore(column, row)) return {};
  return texts_[static_cast<std::size_t>(row * kStoreColumns + column)];
}

void ReportGridWidget::SetText(int column, int row, std::string_view text) {
  if (!InStore(column, row)) return;
  // The editor over this cell would show a stale text; what it held is stored already.
  if (IsEditing() && editCell_ == std::make_pair(column, row)) CloseEditor();
  std::string& stored = texts_[static_cast<std::size_t>(row * kStoreColumns + column)];
  if (stored == text) return;  // nothing to draw anew
  stored.assign(text);
  accessibility_->CellChanged(column, row);
  // A program fills a table cell by cell: one request draws them all.
  if (drawingRequested_) return;
  viewport()->update();
  const QWidget* area = viewport();
  drawingRequested_ = area->isVisible() && area->updatesEnabled() && !area->rect().isEmpty();
}

void ReportGridWidget::StoreFromUser(int column, int row, const QString& text) {
  texts_[static_cast<std::size_t>(row * kStoreColumns + column)] = ToUtf8(text);
  accessibility_->CellChanged(column, row);
  viewport()->update();
  if (editedCallback_) editedCallback_(column, row);
}

// ---- shape --------------------------------------------------------------------

void ReportGridWidget::SetDefaultColumnWidth(int width) {
  defaultColumnWidth_ = std::max(width, 0);
  std::fill(columnWidths_.begin(), columnWidths_.end(), defaultColumnWidth_);
  Reshaped();
}

void ReportGridWidget::SetColumnCount(int count) {
  count = std::clamp(count, 2, kStoreColumns);
  for (int c = columnCount_; c < count; ++c) columnWidths_[static_cast<std::size_t>(c)] = defaultColumnWidth_;
  columnCount_ = count;
  Reshaped();
}

void ReportGridWidget::SetRowCount(int count) {
  count = std::clamp(count, kFixedRows + 1, kStoreRows);
  for (int r = rowCount_; r < count; ++r) rowHeights_[static_cast<std::size_t>(r)] = defaultRowHeight_;
  rowCount_ = count;
  Reshaped();
}

int ReportGridWidget::ColumnCount() const { return columnCount_; }
int ReportGridWidget::RowCount() const { return rowCount_; }

void ReportGridWidget::SetWidth(int width) {
  requestedWidth_ = std::max(width, kMinWidth);
  resize(requestedWidth_, height());
  updateGeometry();
}

void ReportGridWidget::SetHeight(int height) {
  requestedHeight_ = std::max(height, kMinHeight);
  resize(width(), requestedHeight_);
  updateGeometry();
}

QSize ReportGridWidget::sizeHint() const { return {requestedWidth_, requestedHeight_}; }

void ReportGridWidget::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= kStoreColumns) return;
  columnWidths_[static_cast<std::size_t>(column)] = std::max(width, 0);
  Reshaped();
}

void ReportGridWidget::SetRowHeights(int fixedRowHeight, int defaultRowHeight) {
  defaultRowHeight_ = std::max(defaultRowHeight, 1);
  for (int r = 0; r < kStoreRows; ++r)
    rowHeights_[static_cast<std::size_t>(r)] = r < kFixedRows ? std::max(fixedRowHeight, 1) : defaultRowHeight_;
  Reshaped();
}

void ReportGridWidget::SetVisible(bool visible) {
  if (!visible) CommitPendingEdit();
  setVisible(visible);
}

void ReportGridWidget::SetEnabled(bool enabled) {
  if (!enabled) CommitPendingEdit();
  // The widget itself stays enabled, so that the focus stays with it; its scroll bars
  // are what a disabled grid shows disabled, and neither a click nor Tab gives it
  // the focus.
  disabled_ = !enabled;
  setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
  horizontalScrollBar()->setEnabled(enabled);
  verticalScrollBar()->setEnabled(enabled);
  viewport()->update();
  accessibility_->StateChanged();
}

bool ReportGridWidget::IsEnabled() const { return !disabled_ && isEnabled(); }

bool ReportGridWidget::RefusedWhileDisabled(const QEvent& event) const {
  if (IsEnabled()) return false;
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return true;
    default:
      return false;
  }
}

bool ReportGridWidget::event(QEvent* event) {
  if (!IsEnabled() && event->type() == QEvent::KeyPress) {
    // Tab and Shift+Tab lead on to the next control that takes the focus, as they do
    // from any control.
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
      const bool next = key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) == 0;
      if (QAbstractScrollArea::focusNextPrevChild(next)) {
        event->accept();
        return true;
      }
    }
  }
  if (RefusedWhileDisabled(*event)) {
    event->ignore();
    return false;
  }
  return QAbstractScrollArea::event(event);
}

int ReportGridWidget::ColumnWidth(int column) const {
  return column >= 0 && column < kStoreColumns ? columnWidths_[static_cast<std::size_t>(column)] : 0;
}

int ReportGridWidget::RowHeight(int row) const {
  return row >= 0 && row < kStoreRows ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

void ReportGridWidget::Reshaped() {
  CommitPendingEdit();
  current_.first = std::clamp(current_.first, 1, columnCount_ - 1);
  current_.second = std::clamp(current_.second, kFixedRows, rowCount_ - 1);
  UpdateScrollBars();
  viewport()->update();
  accessibility_->ShapeChanged();
}

// ---- merges -------------------------------------------------------------------

void ReportGridWidget::SplitAllMerges() {
  merges_.clear();
  Reshaped();
}

void ReportGridWidget::Merge(int column, int row, int columns, int rows) {
  // Only the part inside the store counts.
  const int left = std::max(column, 0), top = std::max(row, 0);
  columns = std::min(column + columns, kStoreColumns) - left;
  rows = std::min(row + rows, kStoreRows) - top;
  if (columns < 1 || rows < 1) return;
  const Range range{left, top, columns, rows};
  std::erase_if(merges_, [&](const Range& m) {
    return m.column < range.column + range.columns && range.column < m.column + m.columns &&
           m.row < range.row + range.rows && range.row < m.row + m.rows;
  });
  if (columns > 1 || rows > 1) merges_.push_back(range);
  Reshaped();
}

const ReportGridWidget::Range* ReportGridWidget::MergeAt(int column, int row) const {
  for (const Range& m : merges_)
    if (m.Contains(column, row)) return &m;
  return nullptr;
}

std::vector<QRect> ReportGridWidget::MergedRanges() const {
  std::vector<QRect> ranges;
  ranges.reserve(merges_.size());
  for (const Range& m : merges_) ranges.emplace_back(m.column, m.row, m.columns, m.rows);
  return ranges;
}

QString ReportGridWidget::ShownText(int column, int row) const {
  if (const Range* m = MergeAt(column, row)) {
    column = m->column;
    row = m->row;
  }
  return FromUtf8(cp1251::ToDisplay(Text(column, row)));
}

// ---- geometry -------------------------------------------------------------------
// Column 0 and rows 0..kFixedRows-1 stay in place; the data cells move with the
// scroll bars, which measure pixels of the data area.

int ReportGridWidget::FixedHeight() const {
  int height = 0;
  for (int r = 0; r < kFixedRows; ++r) height += RowHeight(r);
  return height;
}

int ReportGridWidget::DataWidth() const {
  int width = 0;
  for (int c = 1; c < columnCount_; ++c) width += ColumnWidth(c);
  return width;
}

int ReportGridWidget::DataHeight() const {
  int height = 0;
  for (int r = kFixedRows; r < rowCount_; ++r) height += RowHeight(r);
  return height;
}

int ReportGridWidget::ColumnX(int column) const {
  if (column == 0) return 0;
  int x = ColumnWidth(0) - horizontalScrollBar()->value();
  for (int c = 1; c < column; ++c) x += ColumnWidth(c);
  return x;
}

int ReportGridWidget::RowY(int row) const {
  int y = row < kFixedRows ? 0 : FixedHeight() - verticalScrollBar()->value();
  for (int r = row < kFixedRows ? 0 : kFixedRows; r < row; ++r) y += RowHeight(r);
  return y;
}

QRect ReportGridWidget::DataArea() const {
  const QRect all = viewport()->rect();
  const int left = std::min(ColumnWidth(0), all.width());
  const int top = std::min(FixedHeight(), all.height());
  return {left, top, all.width() - left, all.height() - top};
}

QRect ReportGridWidget::UnmergedRect(int column, int row) const {
  return {ColumnX(column), RowY(row), ColumnWidth(column), RowHeight(row)};
}

QRect ReportGridWidget::CellRect(int column, int row) const {
  if (column < 0 || column >= columnCount_ || row < 0 || row >= rowCount_) return {};
  if (const Range* m = MergeAt(column, row)) {
    const int lastColumn = std::min(m->column + m->columns, columnCount_) - 1;
    const int lastRow = std::min(m->row + m->rows, rowCount_) - 1;
    return UnmergedRect(m->column, m->row).united(UnmergedRect(lastColumn, lastRow));
  }
  return UnmergedRect(column, row);
}

std::pair<int, int> ReportGridWidget::CellAt(QPoint point) const {
  int column = -1;
  for (int c = 0; c < columnCount_ && column < 0; ++c) {
    const int x = ColumnX(c);
    if (c > 0 && point.x() < ColumnWidth(0)) break;  // the title column covers scrolled cells
    if (point.x() >= x && point.x() < x + ColumnWidth(c)) column = c;
  }
  int row = -1;
  for (int r = 0; r < rowCount_ && row < 0; ++r) {
    const int y = RowY(r);
    if (r >= kFixedRows && point.y() < FixedHeight()) break;
    if (point.y() >= y && point.y() < y + RowHeight(r)) row = r;
  }
  if (column < 0 || row < 0) return {-1, -1};
  return {column, row};
}

void ReportGridWidget::UpdateScrollBars() {
  const QRect area = DataArea();
  horizontalScrollBar()->setPageStep(std::max(area.width(), 1));
  horizontalScrollBar()->setRange(0, std::max(DataWidth() - area.width(), 0));
  verticalScrollBar()->setPageStep(std::max(area.height(), 1));
  verticalScrollBar()->setRange(0, std::max(DataHeight() - area.height(), 0));
}

void ReportGridWidget::EnsureVisible(int column, int row) {
  const QRect area = DataArea();
  int left = 0;
  for (int c = 1; c < column; ++c) left += ColumnWidth(c);
  QScrollBar* h = horizontalScrollBar();
  if (left + ColumnWidth(column) > h->value() + area.width()) h->setValue(left + ColumnWidth(column) - area.width());
  if (left < h->value()) h->setValue(left);
  int top = 0;
  for (int r = kFixedRows; r < row; ++r) top += RowHeight(r);
  QScrollBar* v = verticalScrollBar();
  if (top + RowHeight(row) > v->value() + area.height()) v->setValue(top + RowHeight(row) - area.height());
  if (top < v->value()) v->setValue(top);
}

void ReportGridWidget::resizeEvent(QResizeEvent* event) {
  CommitPendingEdit();
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void ReportGridWidget::scrollContentsBy(int, int) {
  // The editor does not follow a scrolling cell; what it held is in the store.
  CommitPendingEdit();
  viewport()->update();
}

// ---- row sizing ---------------------------------------------------------------

int ReportGridWidget::TextHeight(const QFont& font, int width, const QString& text) const {
  const int textWidth = std::max(width - 2 * kPadX - 1, 1);
  // An empty cell needs the height of one line, measured as a line of text is.
  const QString measured = text.isEmpty() ? QStringLiteral(" ") : text;
  // The same header and title texts, and the empty cells, come back with every table
  // shown: each text is measured once per font and width.
  const QString key = MeasureKey(font, textWidth, measured);
  if (const auto known = measuredHeights_.constFind(key); known != measuredHeights_.cend()) return *known;
  // Its lines centred in the cell as they are drawn.
  const int height = HeightCentred(LaidOutSize(font, textWidth, measured));
  const int cellHeight = std::max(height, QFontMetrics(font).height()) + 2 * kPadY + 1;
  if (measuredHeights_.size() >= kMeasuredHeightsKept) measuredHeights_.clear();
  measuredHeights_.insert(key, cellHeight);
  return cellHeight;
}

// The size of text wrapped into lines textWidth wide: as wide as its widest line (wider
// than textWidth where a word is), as high as its lines from the first one's top to the
// last one's descent.
QSize ReportGridWidget::WrappedSize(const QFont& font, int textWidth, const QString& text) const {
  return SizeSetFromTheTop(LaidOutSize(font, textWidth, text));
}

// One layout of a text in a font at a width serves both measures of it: a header or
// title text is measured for its whole words and for its row's height alike.
QSizeF ReportGridWidget::LaidOutSize(const QFont& font, int textWidth, const QString& text) const {
  const QString key = MeasureKey(font, textWidth, text);
  if (const auto known = laidOutSizes_.constFind(key); known != laidOutSizes_.cend()) return *known;
  const QSizeF size = LayOutWrapped(font, textWidth, text, kTextFlags);
  if (laidOutSizes_.size() >= kLaidOutSizesKept) laidOutSizes_.clear();
  laidOutSizes_.insert(key, size);
  return size;
}

int ReportGridWidget::SpanWidth(int column, int row) const {
  const Range* m = MergeAt(column, row);
  if (m == nullptr) return ColumnWidth(column);
  int width = 0;
  for (int c = m->column; c < std::min(m->column + m->columns, columnCount_); ++c) width += ColumnWidth(c);
  return width;
}

// Whether the grid's given size shows every row without scrolling.
bool ReportGridWidget::AllRowsShow() const {
  const int frame = 2 * frameWidth();
  const bool scrollsSideways = ColumnWidth(0) + DataWidth() > requestedWidth_ - frame;
  const int bar = scrollsSideways ? horizontalScrollBar()->sizeHint().height() : 0;
  return FixedHeight() + DataHeight() <= requestedHeight_ - frame - bar;
}

void ReportGridWidget::AutoSizeRows() {
  CommitPendingEdit();
  // Where the header rows in the grid's font leave too little of the given height for
  // the data rows, they are drawn smaller, as large as still lets every data row show.
  // Only the header rows and the ranges over several rows change with the header size:
  // the data rows are measured once.
  const std::vector<std::vector<MeasuredCell>> cells = CellsToMeasure();
  std::vector<int> heights(static_cast<std::size_t>(rowCount_));
  const auto measure = [&](int row) {
    heights[static_cast<std::size_t>(row)] = RowNeed(cells[static_cast<std::size_t>(row)], row);
  };
  for (int r = kFixedRows; r < rowCount_; ++r) measure(r);
  const auto sizeHeader = [&](int pixels) {
    headerPixels_ = pixels;
    for (int r = 0; r < kFixedRows; ++r) measure(r);
    SetMeasuredHeights(heights);
    return AllRowsShow();
  };
  // The header only grows with its size: when the smallest does not let every data row
  // show, no size between does, and the header keeps the grid's size.
  if (sizeHeader(kFontPixels)) return;
  if (!sizeHeader(kSmallestFixedPixels)) {
    sizeHeader(kFontPixels);
    return;
  }
  for (int pixels = kFontPixels - 1; pixels > kSmallestFixedPixels; --pixels)
    if (sizeHeader(pixels)) return;
  sizeHeader(kSmallestFixedPixels);
}

std::vector<std::vector<ReportGridWidget::MeasuredCell>> ReportGridWidget::CellsToMeasure() const {
  std::vector<std::vector<MeasuredCell>> cells(static_cast<std::size_t>(rowCount_));
  for (int r = 0; r < rowCount_; ++r) {
    for (int c = 0; c < columnCount_; ++c) {
      const Range* m = MergeAt(c, r);
      if (m != nullptr && (m->rows > 1 || m->column != c)) continue;
      const std::optional<CellStyle> style = styleCallback_ ? styleCallback_(c, r) : std::nullopt;
      cells[static_cast<std::size_t>(r)].push_back(
          {c, SpanWidth(c, r), style && style->bold, FromUtf8(cp1251::ToDisplay(Text(c, r)))});
    }
  }
  return cells;
}

// The height a row needs for the texts of the cells that lie in it alone, at least one
// line of its first data column's font.
int ReportGridWidget::RowNeed(const std::vector<MeasuredCell>& cells, int row) const {
  const QFont lineFont = CellFont(1, row, std::nullopt);
  const int line = TextHeight(lineFont, 0, QString());
  int height = line;
  for (const MeasuredCell& cell : cells) {
    const QFont font = SizedCellFont(cell.column, row, cell.bold, cell.width, cell.text);
    // An empty cell is one line high whatever its width.
    if (cell.text.isEmpty() && FontCode(font) == FontCode(lineFont)) continue;
    height = std::max(height, TextHeight(font, cell.width, cell.text));
  }
  return height;
}

// Gives the rows the heights their own cells need; a range over several rows then
// widens its last row when the rows together are too low for its text.
void ReportGridWidget::SetMeasuredHeights(const std::vector<int>& heights) {
  std::copy(heights.begin(), heights.end(), rowHeights_.begin());
  for (const Range& m : merges_) {
    if (m.rows < 2 || m.row >= rowCount_ || m.column >= columnCount_) continue;
    const int lastRow = std::min(m.row + m.rows, rowCount_) - 1;
    const QFont font = CellFont(m.column, m.row, styleCallback_ ? styleCallback_(m.column, m.row) : std::nullopt);
    const int need = TextHeight(font, SpanWidth(m.column, m.row), ShownText(m.column, m.row));
    int have = 0;
    for (int r = m.row; r <= lastRow; ++r) have += RowHeight(r);
    if (have < need) rowHeights_[static_cast<std::size_t>(lastRow)] += need - have;
  }
  Reshaped();
}

// ---- painting -------------------------------------------------------------------

QFont ReportGridWidget::CellFont(int column, int row, const std::optional<CellStyle>& style) const {
  const bool fixed = column == 0 || row < kFixedRows;
  return SizedCellFont(column, row, style && style->bold, fixed ? SpanWidth(column, row) : 0,
                       fixed ? ShownText(column, row) : QString());
}

// The font of a cell as wide as spanWidth showing text.
QFont ReportGridWidget::SizedCellFont(int column, int row, bool bold, int spanWidth, const QString& text) const {
  const bool fixed = column == 0 || row < kFixedRows;
  QFont font = fixed ? fixedFont_ : dataFont_;
  if (row < kFixedRows) font.setPixelSize(headerPixels_);
  if (bold) font.setBold(true);
  if (fixed) font = WholeWordsFont(font, spanWidth - 2 * kPadX - 1, text);
  return font;
}

// The font, made from the fixed font, in which no line of text is wider than width, as
// the text's layout breaks it (a word with the blanks that lead the text, the rounding of
// its glyphs): made smaller down to the smallest fixed size, then condensed a little.
QFont ReportGridWidget::WholeWordsFont(QFont font, int width, const QString& text) const {
  if (text.trimmed().isEmpty()) return font;
  const auto fits = [&](const QFont& f) { return WrappedSize(f, width, text).width() <= width; };
  while (font.pixelSize() > kSmallestFixedPixels && !fits(font)) font.setPixelSize(font.pixelSize() - 1);
  for (std::size_t i = 0; i < std::size(kFixedStretches) && !fits(font); ++i) font.setStretch(kFixedStretches[i]);
  return font;
}

// The font a cell's text is drawn in. A header cell's rows may be higher than its own
// text needs (for its neighbours' texts, or with the header sized smaller to show every
// data row): its text is drawn at the largest size up to the grid's own at which its
// wrapped lines still fit the cell whole.
QFont ReportGridWidget::DrawnFont(int column, int row, const std::optional<CellStyle>& style) const {
  const QFont font = CellFont(column, row, style);
  if (row >= kFixedRows || font.stretch() != fixedFont_.stretch()) return font;
  const QString text = ShownText(column, row);
  if (text.trimmed().isEmpty()) return font;
  const QRect rect = CellRect(column, row);
  const QSize area(rect.width() - 2 * kPadX - 1, rect.height() - 2 * kPadY - 1);
  QFont larger = font;
  for (int pixels = kFontPixels; pixels > font.pixelSize(); --pixels) {
    larger.setPixelSize(pixels);
    const QSize size = WrappedSize(larger, area.width(), text);
    if (size.width() <= area.width() && size.height() <= area.height()) return larger;
  }
  return font;
}

QFont ReportGridWidget::ShownFont(int column, int row) const {
  return DrawnFont(column, row, styleCallback_ ? styleCallback_(column, row) : std::nullopt);
}

void ReportGridWidget::PaintCell(QPainter& painter, int column, int row, const QRect& rect) {
  const std::optional<CellStyle> style = styleCallback_ ? styleCallback_(column, row) : std::nullopt;
  const bool fixed = column == 0 || row < kFixedRows;
  const bool current = IsEnabled() && !IsEditing() && current_ == std::make_pair(column, row);
  QColor background = fixed ? kFixedBackground : kDataBackground;
  if (current) background = kCurrentBackground;
  if (style && style->background.isValid()) background = style->background;
  painter.fillRect(rect, background);

  painter.setFont(DrawnFont(column, row, style));
  painter.setPen(style && style->text.isValid() ? style->text : QColor(Qt::black));
  painter.drawText(rect.adjusted(kPadX, kPadY, -kPadX - 1, -kPadY - 1), kTextFlags, ShownText(column, row));

  painter.setPen(kLineColour);
  painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
  painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
  if (current && hasFocus()) {
    painter.setPen(QPen(kCurrentFrame, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(1, 1, -1, -1));
  }
}

void ReportGridWidget::paintEvent(QPaintEvent*) {
  drawingRequested_ = false;
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), kOutsideColour);
  const QRect area = DataArea();
  const int titleWidth = area.left();
  const int headerHeight = area.top();
  struct Region {
    int firstColumn, lastColumn, firstRow, lastRow;
    QRect clip;
  };
  // Scrolled cells first, the fixed bands over them, the corner last.
  const Region regions[] = {
      {1, columnCount_ - 1, kFixedRows, rowCount_ - 1, area},
      {1, columnCount_ - 1, 0, kFixedRows - 1, QRect(titleWidth, 0, area.width(), headerHeight)},
      {0, 0, kFixedRows, rowCount_ - 1, QRect(0, headerHeight, titleWidth, area.height())},
      {0, 0, 0, kFixedRows - 1, QRect(0, 0, titleWidth, headerHeight)},
  };
  auto regionClip = [&](int column, int row) {
    return regions[(column == 0 ? 2 : 0) + (row < kFixedRows ? 1 : 0)].clip;
  };
  std::vector<bool> mergePainted(merges_.size(), false);
  for (const Region& region : regions) {
    for (int r = region.firstRow; r <= region.lastRow; ++r) {
      for (int c = region.firstColumn; c <= region.lastColumn; ++c) {
        const Range* m = MergeAt(c, r);
        QRect clip = region.clip;
        if (m != nullptr) {
          const std::size_t index = static_cast<std::size_t>(m - merges_.data());
          if (mergePainted[index]) continue;
          mergePainted[index] = true;
          const int lastColumn = std::min(m->column + m->columns, columnCount_) - 1;
          const int lastRow = std::min(m->row + m->rows, rowCount_) - 1;
          clip = regionClip(m->column, m->row).united(regionClip(lastColumn, lastRow));
        }
        const QRect rect = CellRect(c, r);
        if (!rect.intersects(clip)) continue;
        painter.setClipRect(clip);
        PaintCell(painter, m != nullptr ? m->column : c, m != nullptr ? m->row : r, rect);
      }
    }
  }
}

// ---- current cell and editing -------------------------------------------------

bool ReportGridWidget::IsDataCell(int column, int row) const {
  return column >= 1 && column < columnCount_ && row >= kFixedRows && row < rowCount_;
}

bool ReportGridWidget::IsEditable(int column, int row) const {
  return IsDataCell(column, row) && (!editableCallback_ || editableCallback_(column, row));
}

bool ReportGridWidget::IsCellEditable(int column, int row) const { return IsEditable(column, row); }

bool ReportGridWidget::IsEditing() const { return editCell_.first >= 0; }

void ReportGridWidget::SetCurrentCell(int column, int row) {
  CommitPendingEdit();
  MoveCurrent(column, row);
}

std::pair<int, int> ReportGridWidget::CurrentCell() const { return current_; }

void ReportGridWidget::MoveCurrent(int column, int row) {
  current_ = {std::clamp(column, 1, columnCount_ - 1), std::clamp(row, kFixedRows, rowCount_ - 1)};
  EnsureVisible(current_.first, current_.second);
  viewport()->update();
  accessibility_->CurrentMoved();
}

void ReportGridWidget::StartEditing(const QString& text, bool typed) {
  const auto [column, row] = current_;
  if (!IsEnabled() || !IsEditable(column, row)) return;
  EnsureVisible(column, row);
  editCell_ = current_;
  textBeforeEdit_ = FromUtf8(Text(column, row));
  editStartedByTyping_ = typed;
  editor_->setFont(CellFont(column, row, styleCallback_ ? styleCallback_(column, row) : std::nullopt));
  editor_->setGeometry(CellRect(column, row).adjusted(1, 1, -2, -2));
  editor_->setText(text);
  editor_->end(false);
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
  if (text != textBeforeEdit_) StoreFromUser(column, row, text);
  viewport()->update();
}

void ReportGridWidget::CloseEditor() {
  if (!IsEditing()) return;
  const bool hadFocus = editor_->hasFocus();
  editCell_ = {-1, -1};
  editor_->hide();
  if (hadFocus) setFocus(Qt::OtherFocusReason);
  viewport()->update();
}

void ReportGridWidget::CommitPendingEdit() {
  if (!IsEditing()) return;
  const auto [column, row] = editCell_;
  if (ToUtf8(editor_->text()) != Text(column, row)) StoreFromUser(column, row, editor_->text());
  CloseEditor();
}

bool ReportGridWidget::HandleNavigationKey(QKeyEvent* event) {
  auto [column, row] = current_;
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  // An editor opened on purpose (F2, double-click) keeps the keys that move its cursor.
  const bool cursorKeysLeave = !IsEditing() || editStartedByTyping_;
  switch (event->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left:
      if (!cursorKeysLeave) return false;
      --column;
      break;
    case Qt::Key_Right:
      if (!cursorKeysLeave) return false;
      ++column;
      break;
    case Qt::Key_Home:
      if (IsEditing()) return false;
      column = 1;
      if (control) row = kFixedRows;
      break;
    case Qt::Key_End:
      if (IsEditing()) return false;
      column = columnCount_ - 1;
      if (control) row = rowCount_ - 1;
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const int step = std::max(DataArea().height() / std::max(defaultRowHeight_, 1), 1);
      row += event->key() == Qt::Key_PageUp ? -step : step;
      break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: ++row; break;
    case Qt::Key_Tab:
      if (++column >= columnCount_ && row + 1 < rowCount_) {
        column = 1;
        ++row;
      }
      break;
    case Qt::Key_Backtab:
      if (--column < 1 && row - 1 >= kFixedRows) {
        column = columnCount_ - 1;
        --row;
      }
      break;
    default: return false;
  }
  CommitPendingEdit();
  MoveCurrent(column, row);
  return true;
}

void ReportGridWidget::keyPressEvent(QKeyEvent* event) {
  if (IsEditing()) {
    // A key the editor does not take comes back up here from its child: stop there.
    if (forwardingToEditor_) {
      event->ignore();
      return;
    }
    forwardingToEditor_ = true;
    QCoreApplication::sendEvent(editor_, event);
    forwardingToEditor_ = false;
    return;
  }
  if (HandleNavigationKey(event)) return;
  const auto [column, row] = current_;
  const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
  switch (event->key()) {
    case Qt::Key_F2: StartEditing(FromUtf8(Text(column, row)), false); return;
    case Qt::Key_Delete:
      if (IsEditable(column, row) && !Text(column, row).empty()) StoreFromUser(column, row, QString());
      return;
    case Qt::Key_Backspace: StartEditing(QString(), true); return;
    default: break;
  }
  const QString text = event->text();
  if (plain && !text.isEmpty() && text.at(0).isPrint()) {
    StartEditing(text, true);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool ReportGridWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_ || !IsEditing()) return QAbstractScrollArea::eventFilter(watched, event);
  if (event->type() == QEvent::ShortcutOverride) {
    // The editor keeps the keys of plain typing; every other key reaches the window's
    // shortcuts first, as menu commands do in a spreadsheet.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
    const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                         key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home ||
                         key->key() == Qt::Key_End;
    if (plain && (typing || editing)) return false;
    event->ignore();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      const auto [column, row] = editCell_;
      if (FromUtf8(Text(column, row)) != textBeforeEdit_) StoreFromUser(column, row, textBeforeEdit_);
      editor_->setText(textBeforeEdit_);
      CloseEditor();
      return true;
    }
    return HandleNavigationKey(key);
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

bool ReportGridWidget::focusNextPrevChild(bool) {
  return false;  // Tab moves between cells
}

// ---- mouse and hints --------------------------------------------------------------

void ReportGridWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const auto [column, row] = CellAt(event->position().toPoint());
  if (IsEditing() && editCell_ != std::make_pair(column, row)) CommitPendingEdit();
  setFocus(Qt::MouseFocusReason);
  if (IsDataCell(column, row)) MoveCurrent(column, row);
}

void ReportGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  const auto [column, row] = CellAt(event->position().toPoint());
  if (doubleClickCallback_) doubleClickCallback_(column, row);
  if (IsDataCell(column, row) && !IsEditing()) {
    MoveCurrent(column, row);
    StartEditing(FromUtf8(Text(column, row)), false);
  }
}

bool ReportGridWidget::viewportEvent(QEvent* event) {
  if (RefusedWhileDisabled(*event)) {
    event->ignore();
    return false;
  }
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const auto [column, row] = CellAt(help->pos());
    const QString hint = hintCallback_ ? hintCallback_(column, row) : QString();
    if (hint.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), hint, viewport(), column >= 0 ? CellRect(column, row) : QRect());
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

// ---- hooks ------------------------------------------------------------------------

void ReportGridWidget::SetStyleCallback(StyleCallback callback) {
  styleCallback_ = std::move(callback);
  viewport()->update();
}

void ReportGridWidget::SetHintCallback(HintCallback callback) { hintCallback_ = std::move(callback); }
void ReportGridWidget::SetDoubleClickCallback(CellCallback callback) { doubleClickCallback_ = std::move(callback); }
void ReportGridWidget::SetEditedCallback(CellCallback callback) { editedCallback_ = std::move(callback); }

void ReportGridWidget::SetEditableCallback(EditableCallback callback) {
  editableCallback_ = std::move(callback);
  if (IsEditing() && !IsEditable(editCell_.first, editCell_.second)) CommitPendingEdit();
}

}  // namespace wb::gui
