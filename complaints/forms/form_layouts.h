#pragma once
// The two complaint forms as the grid shows them: shape, header texts, merged header
// ranges and row titles, as constant data. Data cell (column c, row r) of a form is
// grid cell (c, r + 2) and cell (block, c, r) of the report image.
#include <span>
#include <string_view>

#include "complaints/model/state.h"

namespace brannoc {

struct HeaderText {
  int column;  // 0 .. ColCount - 1
  int row;     // 0 or 1
  std::string_view text;
};

// A merge that spans from its column to the grid's right edge.
inline constexpr int kToRightEdge = -1;

struct MergeRange {
  int column, row, columns, rows;  // top-left cell and extent; columns may be kToRightEdge
};

struct FormLayout {
  int block;                      // the form's block in the report image (CurrentTable)
  std::string_view menuItem;      // the form's top-level menu item
  std::string_view caption;       // its caption
  std::string_view handler;       // e.g. "TForm1::Brannoc11Click"
  std::string_view title;         // the text put into Label1
  int columnCount;                // with column 0
  int rowCount;                   // with the three header rows
  int width;                      // pixels
  int height;
  int defaultColumnWidth;
  int column0Width;
  std::span<const HeaderText> headers;          // in the order the form writes them
  std::span<const MergeRange> merges;           // in the order the form applies them
  std::span<const std::string_view> rowTitles;  // data rows 1.. in order
  bool hasCellsWithoutFigures;                  // form 2: the "X" cells below
};

extern const FormLayout kForm1Layout;
extern const FormLayout kForm2Layout;
// The layout of block 1 or 2; null for any other.
const FormLayout* FindFormLayout(int block);

// Form 2's cells that take no figure: columns 1..6 of data rows 26..45 (those rows
// take their one figure in column 7). The form-2 view writes kNoFigureText into them;
// they are read-only while form 2 is on screen.
inline constexpr int kFirstRowWithoutFigures = 26;
inline constexpr int kLastRowWithoutFigures = 45;
inline constexpr int kLastColumnWithoutFigures = 6;
inline constexpr std::string_view kNoFigureText = "X";

// Whether grid cell (column, gridRow) may be edited while block `shownBlock` is on
// screen: every cell but form 2's cells without figures.
constexpr bool IsEditableCell(int shownBlock, int column, int gridRow) {
  return !(gridRow > kFirstRowWithoutFigures + 1 && shownBlock == kForm2Block && column <= kLastColumnWithoutFigures);
}

}  // namespace brannoc
