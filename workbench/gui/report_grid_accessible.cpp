#include "workbench/gui/report_grid_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <numeric>

#include "workbench/gui/qt_text.h"
#include "workbench/gui/report_grid_widget.h"

namespace wb::gui {
namespace {

constexpr int kFixedRows = ReportGridWidget::kFixedRows;
// More cells changed at once than this are told as a new table.
constexpr std::size_t kCellsToldOneByOne = 32;
// What a screen reader says of a cell of a disabled grid after the cell itself: the
// readers voice no disabled state of a table or its cells, yet the clerk at the
// keyboard must hear that nothing can be typed there.
constexpr char16_t kUnavailable[] = u"əlçatan deyil";

GridAccessibleEventObserver& Observer() {
  static GridAccessibleEventObserver observer;
  return observer;
}

bool Listening() { return QAccessible::isActive() || Observer(); }

// A text of the grid as a client reads it: a tab (row titles hold them) is read as a
// blank, while the grid draws and keeps it as it is.
QString Read(QString text) {
  text.replace(u'\t', u' ');
  return text;
}

// Whether the keyboard focus is on the grid or on its cell editor.
bool FocusWithin(const ReportGridWidget& grid) {
  const QWidget* focus = QApplication::focusWidget();
  return focus == &grid || grid.isAncestorOf(focus);
}

// The grid's rows under the header rows as the table shows them: table row r is grid
// row r + kFixedRows, and the columns are the grid's, the title column first. A position
// is r * columns + c; the cell drawn at a position begins at its anchor, the top-left
// corner of the part of a merged range that lies under the header rows.
struct Layout {
  GridStructure structure;
  int columns = 0, rows = 0;    // of the table
  std::vector<int> anchor;      // by position
  std::vector<QSize> extent;    // by anchor: columns and rows

  void Build(GridStructure shape) {
    structure = std::move(shape);
    columns = structure.columns;
    rows = std::max(structure.rows - kFixedRows, 0);
    const auto count = static_cast<std::size_t>(columns * rows);
    anchor.resize(count);
    std::iota(anchor.begin(), anchor.end(), 0);
    extent.assign(count, QSize(1, 1));
    for (const QRect& merge : structure.merges) {
      const QRect inBody = merge.translated(0, -kFixedRows).intersected(QRect(0, 0, columns, rows));
      if (inBody.isEmpty()) continue;
      const int top = inBody.y() * columns + inBody.x();
      extent[static_cast<std::size_t>(top)] = inBody.size();
      for (int r = inBody.top(); r <= inBody.bottom(); ++r)
        for (int c = inBody.left(); c <= inBody.right(); ++c) anchor[static_cast<std::size_t>(r * columns + c)] = top;
    }
  }
  bool Contains(int column, int row) const { return column >= 0 && column < columns && row >= 0 && row < rows; }
  int AnchorOf(int column, int row) const { return anchor[static_cast<std::size_t>(row * columns + column)]; }
};

// The grid itself: a table of the rows under its header rows, each a title followed by
// its data cells, with one column header per column. The interfaces of cells and headers
// are made when first asked for and kept until the table is told that it changed as a
// whole.
class GridTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridTable(ReportGridWidget* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  ~GridTable() override { DropCells(); }

  ReportGridWidget& Grid() const { return *static_cast<ReportGridWidget*>(widget()); }

  const Layout& Cells() const {
    GridStructure now = StructureOf(Grid());
    if (!(now == layout_.structure)) layout_.Build(std::move(now));
    return layout_;
  }

  QAccessibleInterface* CellAtAnchor(int position) const;
  QAccessibleInterface* ColumnHeader(int column) const;

  // The header words drawn over the column: the header rows' texts over it, each merged
  // range once, top down, joined by blanks (over the titles, the corner's).
  QString ColumnHeaderText(int column) const {
    if (column < 0 || column >= Cells().columns) return {};
    QStringList words;
    QRect told;
    for (int r = 0; r < kFixedRows; ++r) {
      const QRect range = RangeAt(column, r);
      if (range == told) continue;
      told = range;
      const QString text = Read(Grid().ShownText(column, r).trimmed());
      if (!text.isEmpty()) words.push_back(text);
    }
    return words.join(QLatin1Char(' '));
  }

  // QAccessibleInterface
  // Disabled as the grid is: the widget itself stays enabled to keep the focus.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.disabled = !Grid().IsEnabled();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  // The column headers, then the rows, as a table view's children.
  int childCount() const override {
    const Layout& cells = Cells();
    return (cells.rows + 1) * cells.columns;
  }
  QAccessibleInterface* child(int index) const override {
    const Layout& cells = Cells();
    if (index < 0 || index >= childCount()) return nullptr;
    const int row = index / cells.columns - 1, column = index % cells.columns;
    return row < 0 ? ColumnHeader(column) : cellAt(row, column);
  }
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override {
    const auto [column, row] = Grid().CellAt(Grid().viewport()->mapFromGlobal(QPoint(x, y)));
    if (column < 0) return nullptr;
    return row < kFixedRows ? ColumnHeader(column) : cellAt(row - kFixedRows, column);
  }
  // The cell editor while it has the focus, otherwise the current cell while the grid has it.
  QAccessibleInterface* focusChild() const override {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus != &Grid() && Grid().isAncestorOf(focus))
      return QAccessible::queryAccessibleInterface(focus);
    if (focus != &Grid()) return nullptr;
    return CurrentCell();
  }

  // The current cell (always a data cell).
  QAccessibleInterface* CurrentCell() const {
    const auto [column, row] = Grid().CurrentCell();
    return cellAt(row - kFixedRows, column);
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const Layout& cells = Cells();
    return cells.Contains(column, row) ? CellAtAnchor(cells.AnchorOf(column, row)) : nullptr;
  }
  // The one cell selected is the current cell.
  int selectedCellCount() const override { return 1; }
  QList<QAccessibleInterface*> selectedCells() const override {
    QAccessibleInterface* cell = CurrentCell();
    return cell != nullptr ? QList<QAccessibleInterface*>{cell} : QList<QAccessibleInterface*>{};
  }
  QString columnDescription(int column) const override { return ColumnHeaderText(column); }
  QString rowDescription(int row) const override {
    if (row < 0 || row >= Cells().rows) return {};
    return Read(Grid().ShownText(0, row + kFixedRows));
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Cells().columns; }
  int rowCount() const override { return Cells().rows; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) DropCells();
  }

 private:
  // The merged range the grid cell lies in, or the cell alone.
  QRect RangeAt(int column, int row) const {
    for (const QRect& merge : Cells().structure.merges)
      if (merge.contains(column, row)) return merge;
    return {column, row, 1, 1};
  }
  void DropCells() {
    for (const QAccessible::Id id : std::as_const(cellIds_)) QAccessible::deleteAccessibleInterface(id);
    cellIds_.clear();
    for (const QAccessible::Id id : std::as_const(headerIds_)) QAccessible::deleteAccessibleInterface(id);
    headerIds_.clear();
  }

  mutable Layout layout_;
  // By grid position (row * kStoreColumns + column).
  mutable QHash<int, QAccessible::Id> cellIds_;
  // By column.
  mutable QHash<int, QAccessible::Id> headerIds_;
};

GridTable* TableOf(ReportGridWidget* grid) {
  return grid != nullptr ? dynamic_cast<GridTable*>(QAccessible::queryAccessibleInterface(grid)) : nullptr;
}

// What of the viewport shows cells of the column and row: beside the title column and
// under the header rows, unless they are the titles or the headers.
QRect ShownArea(const ReportGridWidget& grid, int column, int row) {
  QRect shown = grid.viewport()->rect();
  if (column > 0) shown.setLeft(std::max(shown.left(), grid.ColumnWidth(0)));
  if (row >= kFixedRows) {
    int headerHeight = 0;
    for (int r = 0; r < kFixedRows; ++r) headerHeight += grid.RowHeight(r);
    shown.setTop(std::max(shown.top(), headerHeight));
  }
  return shown;
}

QRect OnScreen(const ReportGridWidget& grid, const QRect& inViewport) {
  if (inViewport.isNull()) return {};
  return {grid.viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size()};
}

// What the grid's header objects and cells share: each belongs to the grid's table and
// has no children of its own.
class GridLeaf : public QAccessibleInterface {
 public:
  explicit GridLeaf(ReportGridWidget* grid) : grid_(grid) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return TableOf(grid_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

 protected:
  QPointer<ReportGridWidget> grid_;
};

// A column's header, as a table view's header section shows itself: the header words
// drawn over the column (over the titles, the corner's text).
class GridColumnHeader : public GridLeaf {
 public:
  GridColumnHeader(ReportGridWidget* grid, int column) : GridLeaf(grid), column_(column) {}

  int Column() const { return column_; }

  bool isValid() const override {
    const GridTable* table = TableOf(grid_);
    return table != nullptr && column_ >= 0 && column_ < table->Cells().columns;
  }

  QString text(QAccessible::Text type) const override {
    const GridTable* table = TableOf(grid_);
    if (table == nullptr || type != QAccessible::Name) return {};
    return table->ColumnHeaderText(column_);
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!grid_) return {};
    return OnScreen(*grid_, ViewportRect());
  }
  QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.disabled = !grid_->IsEnabled();
    state.invisible = !grid_->isVisible();
    state.offscreen = !ViewportRect().intersects(ShownArea(*grid_, column_, 0));
    state.readOnly = true;
    return state;
  }

 private:
  // The header rows over the column, in viewport coordinates.
  QRect ViewportRect() const {
    const QRect below = grid_->CellRect(column_, kFixedRows);
    const QRect top = grid_->CellRect(column_, 0), bottom = grid_->CellRect(column_, kFixedRows - 1);
    return QRect(QPoint(below.left(), top.top()), QPoint(below.right(), bottom.bottom()));
  }

  int column_;
};

// One cell the grid draws under the header rows: a row's title or a data cell, a single
// cell or a merged range, addressed by its top-left grid cell. A title is its row's
// header.
class GridCell : public GridLeaf, public QAccessibleTableCellInterface {
 public:
  GridCell(ReportGridWidget* grid, int column, int row) : GridLeaf(grid), column_(column), row_(row) {}

  bool isValid() const override {
    const GridTable* table = TableOf(grid_);
    if (table == nullptr) return false;
    const Layout& cells = table->Cells();
    return cells.Contains(column_, rowIndex()) && cells.AnchorOf(column_, rowIndex()) == Position(cells);
  }

  // The text drawn in the cell; while the cell is edited, what the user has typed so far.
  // A data cell of a disabled grid is described as unavailable.
  QString text(QAccessible::Text type) const override {
    if (!grid_) return {};
    if (type == QAccessible::Description)
      return column_ >= 1 && !grid_->IsEnabled() ? QString::fromUtf16(kUnavailable) : QString();
    if (type != QAccessible::Name && type != QAccessible::Value) return {};
    if (grid_->IsEditing() && IsCurrent()) return Read(FromUtf8(grid_->Text(column_, row_)));
    return Read(grid_->ShownText(column_, row_));
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!grid_) return {};
    return OnScreen(*grid_, grid_->CellRect(column_, row_));
  }
  QAccessible::Role role() const override { return column_ == 0 ? QAccessible::RowHeader : QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const bool data = column_ >= 1;
    state.disabled = !grid_->IsEnabled();
    state.invisible = !grid_->isVisible();
    state.offscreen = !grid_->CellRect(column_, row_).intersects(ShownArea(*grid_, column_, row_));
    state.selectable = data;
    state.focusable = data;
    state.selected = IsCurrent();
    state.focused = IsCurrent() && FocusWithin(*grid_);
    state.editable = data && grid_->IsEnabled() && grid_->IsCellEditable(column_, row_);
    state.readOnly = !state.editable;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override { return IsCurrent(); }
  // The header of each column the cell spans.
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    const GridTable* table = TableOf(grid_);
    if (table == nullptr) return {};
    QList<QAccessibleInterface*> headers;
    for (int c = column_; c < column_ + columnExtent(); ++c) headers.push_back(table->ColumnHeader(c));
    return headers;
  }
  // The title of each row the cell spans (a title is its own).
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    const GridTable* table = TableOf(grid_);
    if (table == nullptr) return {};
    QList<QAccessibleInterface*> headers;
    for (int r = rowIndex(); r < rowIndex() + rowExtent(); ++r) headers.push_back(table->cellAt(r, 0));
    return headers;
  }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_ - kFixedRows; }
  int columnExtent() const override { return Extent().width(); }
  int rowExtent() const override { return Extent().height(); }
  QAccessibleInterface* table() const override { return TableOf(grid_); }

 private:
  int Position(const Layout& cells) const { return rowIndex() * cells.columns + column_; }
  QSize Extent() const {
    const GridTable* table = TableOf(grid_);
    if (table == nullptr) return {1, 1};
    const Layout& cells = table->Cells();
    if (!cells.Contains(column_, rowIndex())) return {1, 1};
    return cells.extent[static_cast<std::size_t>(Position(cells))];
  }
  bool IsCurrent() const {
    const GridTable* table = TableOf(grid_);
    if (table == nullptr) return false;
    const Layout& cells = table->Cells();
    const auto [column, row] = grid_->CurrentCell();
    return cells.Contains(column, row - kFixedRows) && cells.AnchorOf(column, row - kFixedRows) == Position(cells);
  }

  int column_, row_;  // of the grid
};

QAccessibleInterface* GridTable::CellAtAnchor(int position) const {
  const int columns = layout_.columns;
  const int column = position % columns, row = position / columns + kFixedRows;
  const int key = row * kStoreColumns + column;
  if (const QAccessible::Id id = cellIds_.value(key); id != 0)
    if (QAccessibleInterface* cell = QAccessible::accessibleInterface(id)) return cell;
  auto* cell = new GridCell(&Grid(), column, row);
  cellIds_.insert(key, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

QAccessibleInterface* GridTable::ColumnHeader(int column) const {
  if (column < 0 || column >= Cells().columns) return nullptr;
  if (const QAccessible::Id id = headerIds_.value(column); id != 0)
    if (QAccessibleInterface* header = QAccessible::accessibleInterface(id)) return header;
  auto* header = new GridColumnHeader(&Grid(), column);
  headerIds_.insert(column, QAccessible::registerAccessibleInterface(header));
  return header;
}

int GridTable::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr || child->parent() != static_cast<const QAccessibleInterface*>(this)) return -1;
  const Layout& cells = Cells();
  if (const auto* header = dynamic_cast<const GridColumnHeader*>(child))
    return header->isValid() ? header->Column() : -1;
  QAccessibleTableCellInterface* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  if (cell == nullptr) return -1;
  const int column = cell->columnIndex(), row = cell->rowIndex();
  if (!cells.Contains(column, row) || cells.AnchorOf(column, row) != row * cells.columns + column) return -1;
  return (row + 1) * cells.columns + column;
}

QAccessibleInterface* MakeGridInterface(const QString& className, QObject* object) {
  if (className != QLatin1String(ReportGridWidget::staticMetaObject.className())) return nullptr;
  auto* grid = qobject_cast<ReportGridWidget*>(object);
  return grid != nullptr ? new GridTable(grid) : nullptr;
}

// Hands the event to Qt's accessibility (which also tells the table of a change of the
// table) and to a test's observer.
void Send(QAccessibleEvent& event, GridTable& table) {
  if (QAccessible::isActive()) {
    QAccessible::updateAccessibility(&event);
  } else if (event.type() == QAccessible::TableModelChanged) {
    table.modelChange(static_cast<QAccessibleTableModelChangeEvent*>(&event));
  }
  if (Observer()) Observer()(event);
}

}  // namespace

GridStructure StructureOf(const ReportGridWidget& grid) {
  return {grid.ColumnCount(), grid.RowCount(), grid.MergedRanges()};
}

void ObserveGridAccessibleEvents(GridAccessibleEventObserver observer) { Observer() = std::move(observer); }

ReportGridNotices::ReportGridNotices(ReportGridWidget* grid) : QObject(grid), grid_(grid) {
  static const bool installed = (QAccessible::installFactory(MakeGridInterface), true);
  (void)installed;
  grid->installEventFilter(this);
}

void ReportGridNotices::CellChanged(int column, int row) {
  if (!Listening()) return;
  if (changedCells_.size() <= kCellsToldOneByOne) changedCells_.emplace_back(column, row);
  Post();
}

void ReportGridNotices::ShapeChanged() {
  if (Listening()) Post();
}

void ReportGridNotices::StateChanged() {
  if (!Listening()) return;
  GridTable* table = TableOf(grid_);
  if (table == nullptr) return;
  QAccessible::State changed;
  changed.disabled = true;
  QAccessibleStateChangeEvent event(grid_, changed);
  Send(event, *table);
}

void ReportGridNotices::CurrentMoved() {
  if (!Listening()) return;
  currentMoved_ = true;
  Post();
}

bool ReportGridNotices::eventFilter(QObject* watched, QEvent* event) {
  // Qt tells of the grid's focus after this: the current cell's comes later, from Tell.
  if (watched == grid_ && event->type() == QEvent::FocusIn && Listening()) {
    focusTaken_ = true;
    Post();
  }
  return QObject::eventFilter(watched, event);
}

void ReportGridNotices::Post() {
  if (posted_) return;
  posted_ = true;
  QMetaObject::invokeMethod(this, [this] { Tell(); }, Qt::QueuedConnection);
}

void ReportGridNotices::Tell() {
  posted_ = false;
  const std::vector<std::pair<int, int>> changed = std::exchange(changedCells_, {});
  const bool moved = std::exchange(currentMoved_, false);
  const bool focusTaken = std::exchange(focusTaken_, false);
  if (!Listening()) return;
  GridTable* table = TableOf(grid_);
  if (table == nullptr) return;

  // A new shape, new merges, new header words, or many new texts: a new table, whose
  // cells and headers a client asks for anew.
  GridStructure now = StructureOf(*grid_);
  const bool headersChanged = std::any_of(changed.begin(), changed.end(),
                                          [](const std::pair<int, int>& cell) { return cell.second < kFixedRows; });
  const bool renewed = !(now == told_) || changed.size() > kCellsToldOneByOne || headersChanged;
  told_ = std::move(now);
  if (renewed) {
    QAccessibleTableModelChangeEvent event(grid_, QAccessibleTableModelChangeEvent::ModelReset);
    Send(event, *table);
  } else if (!changed.empty()) {
    QAccessibleTableModelChangeEvent event(grid_, QAccessibleTableModelChangeEvent::DataChanged);
    const auto [firstColumn, lastColumn] = std::minmax_element(
        changed.begin(), changed.end(), [](auto a, auto b) { return a.first < b.first; });
    const auto [firstRow, lastRow] = std::minmax_element(changed.begin(), changed.end(),
                                                          [](auto a, auto b) { return a.second < b.second; });
    event.setFirstColumn(firstColumn->first);
    event.setLastColumn(lastColumn->first);
    event.setFirstRow(firstRow->second - kFixedRows);
    event.setLastRow(lastRow->second - kFixedRows);
    Send(event, *table);
    std::vector<QAccessibleInterface*> told;
    for (const auto& [column, row] : changed) {
      QAccessibleInterface* cell = table->cellAt(row - kFixedRows, column);
      if (cell == nullptr || std::find(told.begin(), told.end(), cell) != told.end()) continue;
      told.push_back(cell);
      QAccessibleEvent named(cell, QAccessible::NameChanged);
      Send(named, *table);
    }
  }

  const std::pair<int, int> current = grid_->CurrentCell();
  QAccessibleInterface* cell = table->CurrentCell();
  if (cell == nullptr) return;
  const bool elsewhere = current != std::exchange(toldCurrent_, current);
  if (moved && (elsewhere || renewed)) {
    QAccessibleEvent selected(cell, QAccessible::Selection);
    Send(selected, *table);
  }
  // The cell editor, while open, has the focus and tells of it itself.
  if ((focusTaken || renewed || (moved && elsewhere)) && grid_->hasFocus()) {
    QAccessibleEvent focused(cell, QAccessible::Focus);
    Send(focused, *table);
  }
}

}  // namespace wb::gui
