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

GridAccessibleEventObserver& Observer() {
  static GridAccessibleEventObserver observer;
  return observer;
}

bool Listening() { return QAccessible::isActive() || Observer(); }

// Whether the keyboard focus is on the grid or on its cell editor.
bool FocusWithin(const ReportGridWidget& grid) {
  const QWidget* focus = QApplication::focusWidget();
  return focus == &grid || grid.isAncestorOf(focus);
}

// The grid's cells as the table shows them. A position is row * columns + column; the
// cell drawn at a position begins at its anchor, the top-left corner of its merged range.
struct Layout {
  GridStructure structure;
  std::vector<int> anchor;      // by position
  std::vector<QSize> extent;    // by anchor: columns and rows
  std::vector<int> children;    // the anchors, row by row
  std::vector<int> childIndex;  // by position: the index of its anchor among the children

  void Build(GridStructure shape) {
    structure = std::move(shape);
    const int columns = structure.columns;
    const auto count = static_cast<std::size_t>(columns * structure.rows);
    anchor.resize(count);
    std::iota(anchor.begin(), anchor.end(), 0);
    extent.assign(count, QSize(1, 1));
    for (const QRect& merge : structure.merges) {
      const QRect inShape = merge.intersected(QRect(0, 0, columns, structure.rows));
      if (inShape.isEmpty()) continue;
      const int top = inShape.y() * columns + inShape.x();
      extent[static_cast<std::size_t>(top)] = inShape.size();
      for (int r = inShape.top(); r <= inShape.bottom(); ++r)
        for (int c = inShape.left(); c <= inShape.right(); ++c) anchor[static_cast<std::size_t>(r * columns + c)] = top;
    }
    children.clear();
    childIndex.assign(count, -1);
    for (std::size_t p = 0; p < count; ++p)
      if (anchor[p] == static_cast<int>(p)) {
        childIndex[p] = static_cast<int>(children.size());
        children.push_back(static_cast<int>(p));
      }
    for (std::size_t p = 0; p < count; ++p) childIndex[p] = childIndex[static_cast<std::size_t>(anchor[p])];
  }
  bool Contains(int column, int row) const {
    return column >= 0 && column < structure.columns && row >= 0 && row < structure.rows;
  }
  int AnchorOf(int column, int row) const { return anchor[static_cast<std::size_t>(row * structure.columns + column)]; }
};

class GridCell;

// The grid itself: a table of its cells. Cell interfaces are made when first asked for
// and kept until the table is told that it changed as a whole.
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

  // The cells with text drawn over columns firstColumn..lastColumn of rows
  // firstRow..lastRow, each once, row by row.
  QList<QAccessibleInterface*> TitledCells(int firstColumn, int lastColumn, int firstRow, int lastRow) const {
    const Layout& cells = Cells();
    std::vector<int> found;
    for (int r = firstRow; r <= lastRow; ++r)
      for (int c = firstColumn; c <= lastColumn; ++c) {
        const int a = cells.AnchorOf(c, r);
        if (std::find(found.begin(), found.end(), a) != found.end()) continue;
        const int columns = cells.structure.columns;
        if (Grid().ShownText(a % columns, a / columns).trimmed().isEmpty()) continue;
        found.push_back(a);
      }
    QList<QAccessibleInterface*> result;
    for (const int a : found) result.push_back(CellAtAnchor(a));
    return result;
  }

  // QAccessibleInterface
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  int childCount() const override { return static_cast<int>(Cells().children.size()); }
  QAccessibleInterface* child(int index) const override {
    const Layout& cells = Cells();
    if (index < 0 || index >= static_cast<int>(cells.children.size())) return nullptr;
    return CellAtAnchor(cells.children[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override {
    const auto [column, row] = Grid().CellAt(Grid().viewport()->mapFromGlobal(QPoint(x, y)));
    return column < 0 ? nullptr : cellAt(row, column);
  }
  // The cell editor while it has the focus, otherwise the current cell while the grid has it.
  QAccessibleInterface* focusChild() const override {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus != &Grid() && Grid().isAncestorOf(focus))
      return QAccessible::queryAccessibleInterface(focus);
    if (focus != &Grid()) return nullptr;
    const auto [column, row] = Grid().CurrentCell();
    return cellAt(row, column);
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
    const auto [column, row] = Grid().CurrentCell();
    QAccessibleInterface* cell = cellAt(row, column);
    return cell != nullptr ? QList<QAccessibleInterface*>{cell} : QList<QAccessibleInterface*>{};
  }
  QString columnDescription(int column) const override {
    if (column < 0 || column >= Cells().structure.columns) return {};
    return Texts(TitledCells(column, column, 0, kFixedRows - 1));
  }
  QString rowDescription(int row) const override {
    if (row < kFixedRows || row >= Cells().structure.rows) return {};
    return Texts(TitledCells(0, 0, row, row));
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Cells().structure.columns; }
  int rowCount() const override { return Cells().structure.rows; }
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
  static QString Texts(const QList<QAccessibleInterface*>& cells) {
    QStringList texts;
    for (const QAccessibleInterface* cell : cells) texts.push_back(cell->text(QAccessible::Name).trimmed());
    return texts.join(QLatin1Char(' '));
  }
  void DropCells() {
    for (const QAccessible::Id id : std::as_const(cellIds_)) QAccessible::deleteAccessibleInterface(id);
    cellIds_.clear();
  }

  mutable Layout layout_;
  // By grid position (row * kStoreColumns + column).
  mutable QHash<int, QAccessible::Id> cellIds_;
};

// One cell the grid draws: a single cell or a merged range, addressed by its top-left
// grid cell, which is its row and column in the table.
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  GridCell(ReportGridWidget* grid, int column, int row) : grid_(grid), column_(column), row_(row) {}

  bool isValid() const override {
    const GridTable* table = Table();
    if (table == nullptr) return false;
    const Layout& cells = table->Cells();
    return cells.Contains(column_, row_) && cells.AnchorOf(column_, row_) == Position(cells);
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return Table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  // The text drawn in the cell; while the cell is edited, what the user has typed so far.
  QString text(QAccessible::Text type) const override {
    if (!grid_ || (type != QAccessible::Name && type != QAccessible::Value)) return {};
    if (grid_->IsEditing() && IsCurrent()) return FromUtf8(grid_->Text(column_, row_));
    return grid_->ShownText(column_, row_);
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!grid_) return {};
    const QRect cell = grid_->CellRect(column_, row_);
    if (cell.isNull()) return {};
    return {grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
  }
  QAccessible::Role role() const override {
    if (row_ < kFixedRows) return QAccessible::ColumnHeader;
    return column_ == 0 ? QAccessible::RowHeader : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const bool data = column_ >= 1 && row_ >= kFixedRows;
    state.disabled = !grid_->isEnabled();
    state.invisible = !grid_->isVisible();
    state.offscreen = Hidden();
    state.selectable = data;
    state.focusable = data;
    state.selected = IsCurrent();
    state.focused = IsCurrent() && FocusWithin(*grid_);
    state.editable = data && grid_->isEnabled() && grid_->IsCellEditable(column_, row_);
    state.readOnly = !state.editable;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override { return IsCurrent(); }
  // The header rows' cells with text above the cell.
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    const GridTable* table = Table();
    if (table == nullptr || row_ == 0) return {};
    return table->TitledCells(column_, column_ + columnExtent() - 1, 0, std::min(row_, kFixedRows) - 1);
  }
  // The title of a data cell's row.
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    const GridTable* table = Table();
    if (table == nullptr || column_ == 0 || row_ < kFixedRows) return {};
    return table->TitledCells(0, 0, row_, row_ + rowExtent() - 1);
  }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return Extent().width(); }
  int rowExtent() const override { return Extent().height(); }
  QAccessibleInterface* table() const override { return Table(); }

 private:
  GridTable* Table() const {
    return grid_ ? dynamic_cast<GridTable*>(QAccessible::queryAccessibleInterface(grid_.data())) : nullptr;
  }
  int Position(const Layout& cells) const { return row_ * cells.structure.columns + column_; }
  QSize Extent() const {
    const GridTable* table = Table();
    if (table == nullptr) return {1, 1};
    const Layout& cells = table->Cells();
    if (!cells.Contains(column_, row_)) return {1, 1};
    return cells.extent[static_cast<std::size_t>(Position(cells))];
  }
  bool IsCurrent() const {
    const GridTable* table = Table();
    if (table == nullptr) return false;
    const Layout& cells = table->Cells();
    const auto [column, row] = grid_->CurrentCell();
    return cells.Contains(column, row) && cells.AnchorOf(column, row) == Position(cells);
  }
  // Scrolled away, or under the header rows or the title column.
  bool Hidden() const {
    QRect shown = grid_->viewport()->rect();
    if (column_ > 0) shown.setLeft(std::max(shown.left(), grid_->ColumnWidth(0)));
    if (row_ >= kFixedRows) {
      int headerHeight = 0;
      for (int r = 0; r < kFixedRows; ++r) headerHeight += grid_->RowHeight(r);
      shown.setTop(std::max(shown.top(), headerHeight));
    }
    return !grid_->CellRect(column_, row_).intersects(shown);
  }

  QPointer<ReportGridWidget> grid_;
  int column_, row_;
};

QAccessibleInterface* GridTable::CellAtAnchor(int position) const {
  const int columns = layout_.structure.columns;
  const int column = position % columns, row = position / columns;
  const int key = row * kStoreColumns + column;
  if (const QAccessible::Id id = cellIds_.value(key); id != 0)
    if (QAccessibleInterface* cell = QAccessible::accessibleInterface(id)) return cell;
  auto* cell = new GridCell(&Grid(), column, row);
  cellIds_.insert(key, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

int GridTable::indexOfChild(const QAccessibleInterface* child) const {
  QAccessibleTableCellInterface* cell =
      child != nullptr ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
  if (cell == nullptr || cell->table() != static_cast<const QAccessibleInterface*>(this)) return -1;
  const Layout& cells = Cells();
  const int column = cell->columnIndex(), row = cell->rowIndex();
  if (!cells.Contains(column, row)) return -1;
  const auto position = static_cast<std::size_t>(row * cells.structure.columns + column);
  return cells.anchor[position] == static_cast<int>(position) ? cells.childIndex[position] : -1;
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
  auto* table = dynamic_cast<GridTable*>(QAccessible::queryAccessibleInterface(grid_));
  if (table == nullptr) return;

  // A new shape, new merges or many new texts: a new table, whose cells a client asks
  // for anew.
  GridStructure now = StructureOf(*grid_);
  const bool renewed = !(now == told_) || changed.size() > kCellsToldOneByOne;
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
    event.setFirstRow(firstRow->second);
    event.setLastRow(lastRow->second);
    Send(event, *table);
    std::vector<QAccessibleInterface*> told;
    for (const auto& [column, row] : changed) {
      QAccessibleInterface* cell = table->cellAt(row, column);
      if (cell == nullptr || std::find(told.begin(), told.end(), cell) != told.end()) continue;
      told.push_back(cell);
      QAccessibleEvent named(cell, QAccessible::NameChanged);
      Send(named, *table);
    }
  }

  const std::pair<int, int> current = grid_->CurrentCell();
  QAccessibleInterface* cell = table->cellAt(current.second, current.first);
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
