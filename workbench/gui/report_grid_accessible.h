#pragma once
// The report grid to assistive technology, with the headers of a standard table view:
// a table of the rows under the header rows, each its title followed by its data cells
// with the text the grid draws in their places, a tab in it read as a blank (a merged
// range as one cell spanning its places); one header per column, named by the header
// words drawn over it (the header rows' texts, merged ranges included, joined top
// down); each row's title as its row's header; and the current cell as the table's
// selected and focused cell. The header rows are no rows of the table: the table's
// children are its column headers, then its rows, as a table view's are.
//
// The interfaces are made by Qt's accessibility on a client's request; a grid tells
// what changed through its notices, collected while the program changes the grid and
// told once, when the event loop runs again.
#include <QObject>
#include <QRect>
#include <functional>
#include <utility>
#include <vector>

class QAccessibleEvent;

namespace wb::gui {

class ReportGridWidget;

// What a client sees of a grid's structure: its shape and its merged ranges (as
// rectangles of cells: x the column, y the row).
struct GridStructure {
  int columns = 0, rows = 0;
  std::vector<QRect> merges;
  bool operator==(const GridStructure&) const = default;
};
GridStructure StructureOf(const ReportGridWidget& grid);

// What one grid tells assistive technology: the table changed (its shape, its merges,
// or many of its cells at once), a cell's text changed, the current cell moved or the
// grid took the focus. Nothing is collected while no client listens.
class ReportGridNotices : public QObject {
 public:
  // Also makes every ReportGridWidget known to Qt's accessibility.
  explicit ReportGridNotices(ReportGridWidget* grid);

  void CellChanged(int column, int row);
  void ShapeChanged();
  void CurrentMoved();
  // The grid was enabled or disabled.
  void StateChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Post();
  void Tell();

  ReportGridWidget* grid_;
  GridStructure told_;
  std::pair<int, int> toldCurrent_{-1, -1};
  std::vector<std::pair<int, int>> changedCells_;
  bool currentMoved_ = false;
  bool focusTaken_ = false;
  bool posted_ = false;
};

// For tests: receives every event the grids send, and makes the grids send them
// although no client is active. An empty function stops it.
using GridAccessibleEventObserver = std::function<void(QAccessibleEvent& event)>;
void ObserveGridAccessibleEvents(GridAccessibleEventObserver observer);

}  // namespace wb::gui
