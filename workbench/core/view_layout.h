#pragma once
// The layout of one table (or form) as its view shows it in the grid: the values the
// one view procedure runs with. Each program keeps its layouts as constant data.
#include <span>
#include <string_view>

namespace wb {

// A width or height that is not a fixed number of pixels but the current value of
// the program's view geometry.
inline constexpr int kGridViewWidth = -1;
inline constexpr int kGridViewHeight = -2;

// What a view's geometry comes to: the grid's width and height and column 0's width.
struct ViewGeometry {
  int width, height, column0Width;
};

struct HeaderText {
  int column;  // 0 .. ColCount - 1
  int row;     // 0, 1 or 2 (row 2: a column label replacing the number)
  std::string_view text;
};

// A merge that spans from its column to the grid's right edge.
inline constexpr int kToRightEdge = -1;

struct MergeRange {
  int column, row, columns, rows;  // top-left cell and extent; columns may be kToRightEdge
};

// Data cells (columns firstColumn..lastColumn, rows firstRow..lastRow) that show a
// fixed text instead of a figure.
struct FixedTextCells {
  int firstColumn, lastColumn, firstRow, lastRow;
  std::string_view text;
};

struct ViewLayout {
  int table;                       // the table (block) in the report image
  std::string_view menuItem;       // the view's menu item
  std::string_view caption;        // the menu item's caption
  std::string_view formItem = {};       // the form's menu item it sits under and marks, or ""
  std::string_view submenuItem = {};    // an intermediate submenu between form item and item, or ""
  std::string_view title;          // the text put into Label1
  int columnCount;                 // with column 0
  int rowCount;                    // with the three header rows
  int width;                       // pixels, or kGridViewWidth
  int height;                      // pixels, or kGridViewHeight
  int defaultColumnWidth;
  int column0Width;
  bool column0AddsExtraWidth = false;      // column 0 gets the program's extra width added
  std::span<const MergeRange> merges = {};      // in the order the view applies them
  std::span<const HeaderText> headers = {};     // rows 0..2, in the order the view writes them
  std::string_view corner = {};                 // text of cell (0, 0), written after the headers
  bool writesCorner = true;                // false: cell (0, 0) is left to the headers
  std::span<const std::string_view> rowTitles = {};    // data rows 1.. in order
  bool clearsTitleColumn = false;          // every row title of the view before is emptied
  std::span<const std::string_view> rowLabels = {};    // empty: the labels are the indexes
  std::span<const std::string_view> columnLabels = {}; // empty: the labels are the indexes
  std::span<const FixedTextCells> fixedTexts = {};     // written over the figures shown
  bool setsFirstColumnExtraWidth = false;  // the view sets the program's extra width first
  bool yearGate = false;                   // the view falls back to the first table before a year
};

}  // namespace wb
