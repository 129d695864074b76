#pragma once
// What the report routines and the table views need of the grid that shows a table:
// a text store that keeps every cell whatever the grid's current shape, plus shape,
// widths, merges and state. The Qt grid implements it; PlainGrid serves tests.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {

class ReportGrid {
 public:
  virtual ~ReportGrid() = default;

  // Cell texts, UTF-8, addressed by grid column and row whatever the current shape.
  virtual std::string Text(int column, int row) const = 0;
  virtual void SetText(int column, int row, std::string_view text) = 0;
  // Puts what an open cell editor holds into the store. Every read of the figures
  // calls it first, so no typed figure is left behind in an editor.
  virtual void CommitPendingEdit() = 0;

  virtual void SetCurrentCell(int column, int row) = 0;
  virtual std::pair<int, int> CurrentCell() const = 0;

  virtual void SetDefaultColumnWidth(int width) = 0;
  virtual void SetColumnCount(int count) = 0;
  virtual void SetRowCount(int count) = 0;
  virtual int ColumnCount() const = 0;
  virtual int RowCount() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  virtual void SetColumnWidth(int column, int width) = 0;
  virtual void SetRowHeights(int fixedRowHeight, int defaultRowHeight) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;

  virtual void SplitAllMerges() = 0;
  // Merges columns column..column+columns-1 by rows row..row+rows-1; the range shows
  // the text of its top-left cell.
  virtual void Merge(int column, int row, int columns, int rows) = 0;
  virtual void AutoSizeRows() = 0;
};

// The store every grid keeps: columns 0..kStoreColumns-1 by rows 0..kStoreRows-1.
inline constexpr int kStoreColumns = 36;
inline constexpr int kStoreRows = 68;

// An in-memory grid with no widgets: the store, the shape and the merges as data.
class PlainGrid : public ReportGrid {
 public:
  struct MergeRange {
    int column, row, columns, rows;
    bool operator==(const MergeRange&) const = default;
  };

  PlainGrid() : texts_(static_cast<std::size_t>(kStoreColumns * kStoreRows)) {}

  std::string Text(int column, int row) const override { return texts_.at(Slot(column, row)); }
  void SetText(int column, int row, std::string_view text) override { texts_.at(Slot(column, row)) = text; }
  void CommitPendingEdit() override {}
  void SetCurrentCell(int column, int row) override { current_ = {column, row}; }
  std::pair<int, int> CurrentCell() const override { return current_; }
  void SetDefaultColumnWidth(int w) override { defaultColumnWidth = w; }
  void SetColumnCount(int count) override { columnCount = count; }
  void SetRowCount(int count) override { rowCount = count; }
  int ColumnCount() const override { return columnCount; }
  int RowCount() const override { return rowCount; }
  void SetWidth(int w) override { width = w; }
  void SetHeight(int h) override { height = h; }
  void SetColumnWidth(int column, int w) override { columnWidths[column] = w; }
  void SetRowHeights(int fixedRow, int defaultRow) override {
    fixedRowHeight = fixedRow;
    defaultRowHeight = defaultRow;
  }
  void SetVisible(bool v) override { visible = v; }
  void SetEnabled(bool e) override { enabled = e; }
  bool IsEnabled() const override { return enabled; }
  void SplitAllMerges() override { merges.clear(); }
  void Merge(int column, int row, int columns, int rows) override {
    merges.push_back({column, row, columns, rows});
  }
  void AutoSizeRows() override { ++autoSizeCount; }

  int defaultColumnWidth = 64, columnCount = 5, rowCount = 5, width = 0, height = 0;
  int fixedRowHeight = 0, defaultRowHeight = 0, autoSizeCount = 0;
  bool visible = true, enabled = true;
  std::map<int, int> columnWidths;
  std::vector<MergeRange> merges;

 private:
  static std::size_t Slot(int column, int row) {
    if (column < 0 || column >= kStoreColumns || row < 0 || row >= kStoreRows) return SIZE_MAX;
    return static_cast<std::size_t>(row * kStoreColumns + column);
  }
  std::vector<std::string> texts_;
  std::pair<int, int> current_{1, 1};
};

}  // namespace wb
