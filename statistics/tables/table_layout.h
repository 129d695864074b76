#pragma once
// The layout of one statistical table as its view shows it: the values one member of
// the table-view family runs the generic view procedure with. The 43 layouts are
// constant data, one file per report form.
//
// The texts (title, corner, header texts, row titles) may name the organisation's places
// by token; whoever shows, prints or exports them passes them through ExpandPlaceNames
// (place_names.h). Menu captions hold no tokens.
#include <span>
#include <string>
#include <string_view>

namespace tervalo {

// A width or height that is not a fixed number of pixels but the current value of
// the view geometry (GridViewWidth, GridViewHeight).
inline constexpr int kGridViewWidth = -1;
inline constexpr int kGridViewHeight = -2;

struct HeaderText {
  int column;  // 0 .. ColCount - 1
  int row;     // 0, 1 or 2 (row 2: a column label replacing the number)
  std::string_view text;
};

struct MergeRange {
  int column, row, columns, rows;  // top-left cell and extent
};

struct TableLayout {
  int id;                          // table index in the report image, 1..43
  std::string_view handler;        // e.g. "TForm1::N1EM1Click"
  std::string_view menuItem;       // the table's menu item, e.g. "N1EM1"
  std::string_view caption;        // the menu item's caption
  std::string_view formItem;       // the form's menu item it sits under and marks ("" for N2E1 itself)
  std::string_view submenuItem;    // an intermediate submenu between form item and item, or ""
  std::string_view title;          // the text put into Label1
  int columnCount;                 // with column 0
  int rowCount;                    // with the three header rows
  int width;                       // pixels, or kGridViewWidth
  int height;                      // pixels, or kGridViewHeight
  int defaultColumnWidth;
  int column0Width;
  bool column0AddsExtraWidth;      // column 0 gets FirstColumnExtraWidth added
  std::span<const MergeRange> merges;
  std::span<const HeaderText> headers;     // rows 0..2, in any order
  std::string_view corner;                 // text of cell (0, 0)
  std::span<const std::string_view> rowTitles;    // data rows 1.. in order
  std::span<const std::string_view> rowLabels;    // empty: the labels are the indexes
  std::span<const std::string_view> columnLabels; // empty: the labels are the indexes
  bool setsFirstColumnExtraWidth = false;  // table 1: FirstColumnExtraWidth := 70 first
  bool yearGate = false;                   // table 42: before 2023 the view falls back to table 1
};

// The label by which the paper form and the messages name data row r / column c.
std::string RowLabel(const TableLayout& layout, int row);
std::string ColumnLabel(const TableLayout& layout, int column);

}  // namespace tervalo
