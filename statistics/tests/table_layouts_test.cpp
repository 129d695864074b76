// Invariants every table layout must keep, whichever form it belongs to.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "statistics/tables/all_tables.h"

namespace tervalo {
namespace {

std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

TEST(TableLayouts, IdsAreUniqueTableIndexes) {
  std::set<int> seen;
  for (const TableLayout* layout : AllTableLayouts()) {
    EXPECT_GE(layout->id, 1);
    EXPECT_LE(layout->id, 43);
    EXPECT_TRUE(seen.insert(layout->id).second) << "table " << layout->id << " twice";
    EXPECT_EQ(FindTableLayout(layout->id), layout);
  }
}

TEST(TableLayouts, ShapesFitTheImageAndTheStore) {
  for (const TableLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->id));
    EXPECT_GE(layout->columnCount, 2);
    EXPECT_LE(layout->columnCount, 36);
    EXPECT_GE(layout->rowCount, 4);
    EXPECT_LE(layout->rowCount, 68);
    EXPECT_EQ(static_cast<int>(layout->rowTitles.size()), layout->rowCount - 3);
    if (!layout->rowLabels.empty()) {
      EXPECT_EQ(static_cast<int>(layout->rowLabels.size()), layout->rowCount - 3);
    }
    if (!layout->columnLabels.empty()) {
      EXPECT_EQ(static_cast<int>(layout->columnLabels.size()), layout->columnCount - 1);
    }
    EXPECT_FALSE(layout->handler.empty());
    EXPECT_FALSE(layout->menuItem.empty());
    EXPECT_FALSE(layout->caption.empty());
    EXPECT_FALSE(layout->title.empty());
  }
}

TEST(TableLayouts, HeadersAndMergesStayInsideTheGrid) {
  for (const TableLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->id));
    for (const HeaderText& h : layout->headers) {
      EXPECT_GE(h.column, 0);
      EXPECT_LT(h.column, layout->columnCount);
      EXPECT_GE(h.row, 0);
      EXPECT_LE(h.row, 2);
    }
    for (const MergeRange& m : layout->merges) {
      EXPECT_GE(m.column, 0);
      EXPECT_GE(m.row, 0);
      EXPECT_GE(m.columns, 1);
      EXPECT_GE(m.rows, 1);
      EXPECT_LE(m.column + m.columns, layout->columnCount);
      EXPECT_LE(m.row + m.rows, layout->rowCount);
    }
  }
}

// A row's label begins its title; a column's label is its text in grid row 2.
TEST(TableLayouts, LabelsAgreeWithTitlesAndColumnHeaders) {
  for (const TableLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->id));
    for (std::size_t i = 0; i < layout->rowLabels.size(); ++i) {
      const std::string_view label = layout->rowLabels[i];
      if (!label.empty() && label.front() >= '0' && label.front() <= '9') {
        EXPECT_EQ(layout->rowTitles[i].substr(0, label.size()), label) << "data row " << i + 1;
      }
    }
    for (int c = 1; c < layout->columnCount; ++c) {
      std::string shown = std::to_string(c);
      for (const HeaderText& h : layout->headers)
        if (h.row == 2 && h.column == c) shown = Trimmed(h.text);
      EXPECT_EQ(ColumnLabel(*layout, c), shown) << "column " << c;
    }
  }
}

}  // namespace
}  // namespace tervalo
