#include "statistics/model/grid_events.h"

#include <algorithm>
#include <string_view>

#include "workbench/core/cell_number.h"

namespace tervalo {
namespace {

constexpr std::string_view kHintRow = "Setir- ";
constexpr std::string_view kHintColumn = "  , Sutun- ";
constexpr std::string_view kHintTotal = "  , Cemi - ";

constexpr int kHeaderRows = 2;  // data row r is grid row r + 2

// A cell of a highlighted row or column: a row of -1 takes every row, a column of -1
// every column.
struct Highlight {
  int table;
  int column;
  int row;
};

constexpr Highlight kHighlights[] = {
    {42, 3, -1},   // Forma 1-EM table 2
    {7, 9, -1},    // Forma 1-E section II table II
    {1, -1, 11},   // Forma 1-EM table 1, data rows 9 and 10
    {1, -1, 12},
    {3, -1, 23},   // Forma 1-E section I table I, data row 21
    {4, -1, 25},   // Forma 1-E section I table II, data rows 23 and 24
    {4, -1, 26},
};

}  // namespace

std::int32_t RunningColumnTotal(const TervaloImage& image, int table, int column, int lastRow) {
  if (table < 1 || table > kImageTables || column < 1 || column > TervaloImage::kColumns) return 0;
  std::int32_t total = 0;
  for (int r = 1; r <= std::min(lastRow, TervaloImage::kRows); ++r)
    total = wb::TruncateToInt32(static_cast<double>(total) + image.at(table, column, r));
  return total;
}

std::string HoverHint(const TervaloImage& image, int table, HoverCell hover, bool restrictedMode) {
  const int dataRow = hover.row - kHeaderRows;
  std::string hint = std::string(kHintRow) + std::to_string(dataRow) + std::string(kHintColumn) +
                     std::to_string(hover.column);
  if (!restrictedMode)
    hint += std::string(kHintTotal) + std::to_string(RunningColumnTotal(image, table, hover.column, dataRow));
  return hint;
}

bool IsHighlightedCell(int table, int column, int row) {
  return std::any_of(std::begin(kHighlights), std::end(kHighlights), [&](const Highlight& h) {
    return h.table == table && (h.column < 0 || h.column == column) && (h.row < 0 || h.row == row);
  });
}

}  // namespace tervalo
