// Invariants every table layout must keep, whichever form it belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "statistics/tables/all_tables.h"
#include "statistics/tables/forma_p_sections3to5.h"
#include "statistics/tables/place_names.h"
#include "workbench/core/cp1251.h"

namespace tervalo {
namespace {

std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

TEST(TableLayouts, IdsAreUniqueTableIndexes) {
  std::set<int> seen;
  for (const ViewLayout* layout : AllTableLayouts()) {
    EXPECT_GE(layout->table, 1);
    EXPECT_LE(layout->table, 43);
    EXPECT_TRUE(seen.insert(layout->table).second) << "table " << layout->table << " twice";
    EXPECT_EQ(FindViewLayout(layout->table), layout);
  }
}

TEST(TableLayouts, ShapesFitTheImageAndTheStore) {
  for (const ViewLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->table));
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
    EXPECT_FALSE(layout->menuItem.empty());
    EXPECT_FALSE(layout->caption.empty());
    EXPECT_FALSE(layout->title.empty());
  }
}

TEST(TableLayouts, HeadersAndMergesStayInsideTheGrid) {
  for (const ViewLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->table));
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
  for (const ViewLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->table));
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

// The texts a view writes, as it writes them (place names expanded), each with where it
// stands. The caption is not among them: the menu shows it, in national Latin letters.
std::vector<std::pair<std::string, std::string>> ShownTexts(const ViewLayout& layout) {
  std::vector<std::pair<std::string, std::string>> texts;
  texts.emplace_back("title", ExpandPlaceNames(layout.title));
  texts.emplace_back("corner", ExpandPlaceNames(layout.corner));
  for (const HeaderText& h : layout.headers)
    texts.emplace_back("header " + std::to_string(h.column) + "," + std::to_string(h.row), ExpandPlaceNames(h.text));
  for (std::size_t i = 0; i < layout.rowTitles.size(); ++i)
    texts.emplace_back("row title " + std::to_string(i + 1), ExpandPlaceNames(layout.rowTitles[i]));
  return texts;
}

// The number a row title begins with ("20-1" of "20-1. ...", "7" of "7 ...", "6" of
// " 6. ..."), or "" when it begins with none.
std::string LeadingNumber(std::string_view title) {
  while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  const auto digit = [&](std::size_t i) { return i < title.size() && title[i] >= '0' && title[i] <= '9'; };
  std::size_t end = 0;
  while (digit(end)) ++end;
  while (end > 0 && end + 1 < title.size() && title[end] == '-' && digit(end + 1)) {
    ++end;
    while (digit(end)) ++end;
  }
  return std::string(title.substr(0, end));
}

// Two statements of the form must agree: the label list and the number each title
// begins with. Only these tables title their rows without numbers: table 9 names its
// two rows, table 28's one title is blank, tables 43 and 29 name their rows by words.
TEST(TableLayouts, NumberedRowTitlesBeginWithTheirLabels) {
  const std::set<int> unnumbered = {9, 28, 29, 43};
  for (const ViewLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->table));
    ASSERT_EQ(static_cast<int>(layout->rowTitles.size()), layout->rowCount - 3);
    for (int row = 1; row <= layout->rowCount - 3; ++row) {
      const std::string number = LeadingNumber(ExpandPlaceNames(layout->rowTitles[static_cast<std::size_t>(row - 1)]));
      if (unnumbered.contains(layout->table)) {
        EXPECT_EQ(number, "") << "data row " << row;
      } else {
        EXPECT_EQ(number, RowLabel(*layout, row)) << "data row " << row;
      }
    }
  }
}

// Merged ranges lie in the header rows of the grid, cover at least two cells, never
// share a cell and never hide a header text under a cell other than their top-left one.
TEST(TableLayouts, MergesStayInTheHeaderRowsAndNeverOverlap) {
  for (const ViewLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->table));
    std::map<std::pair<int, int>, std::pair<int, int>> topLeftOf;
    for (const MergeRange& m : layout->merges) {
      SCOPED_TRACE("merge at " + std::to_string(m.column) + "," + std::to_string(m.row));
      EXPECT_GE(m.column, 0);
      EXPECT_GE(m.row, 0);
      EXPECT_GE(m.columns, 1);
      EXPECT_GE(m.rows, 1);
      EXPECT_GE(m.columns * m.rows, 2);
      EXPECT_LE(m.column + m.columns, layout->columnCount);
      EXPECT_LE(m.row + m.rows, 3);
      for (int c = m.column; c < m.column + m.columns; ++c)
        for (int r = m.row; r < m.row + m.rows; ++r) {
          EXPECT_TRUE(topLeftOf.emplace(std::pair{c, r}, std::pair{m.column, m.row}).second)
              << "cell " << c << "," << r << " merged twice";
        }
    }
    for (const HeaderText& h : layout->headers) {
      const auto it = topLeftOf.find({h.column, h.row});
      if (it != topLeftOf.end()) {
        EXPECT_EQ(it->second, std::pair(h.column, h.row)) << "a merge hides header " << h.column << "," << h.row;
      }
    }
  }
}

// Every cell of rows 0 to 2 inside the grid is written by the view (a header text, the
// corner, a column number or label of row 2) or lies in a merge whose top-left cell is.
TEST(TableLayouts, EveryHeaderCellIsWrittenOrMerged) {
  for (const ViewLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->table));
    std::set<std::pair<int, int>> written = {{0, 0}};
    for (int c = 1; c < layout->columnCount; ++c) written.insert({c, 2});
    std::set<std::pair<int, int>> given;
    for (const HeaderText& h : layout->headers) {
      EXPECT_TRUE(given.insert({h.column, h.row}).second) << "header " << h.column << "," << h.row << " given twice";
      EXPECT_FALSE(h.column == 0 && h.row == 0) << "the corner is written as a header text";
      written.insert({h.column, h.row});
    }
    std::set<std::pair<int, int>> covered;
    for (const MergeRange& m : layout->merges) {
      if (!written.contains({m.column, m.row})) continue;
      for (int c = m.column; c < m.column + m.columns; ++c)
        for (int r = m.row; r < m.row + m.rows; ++r) covered.insert({c, r});
    }
    for (int c = 0; c < layout->columnCount; ++c)
      for (int r = 0; r <= 2; ++r)
        EXPECT_TRUE(written.contains({c, r}) || covered.contains({c, r})) << "cell " << c << "," << r << " unwritten";
  }
}

// The characters of text that the Windows-1251 encoder turns into '?'.
std::string LostInWindows1251(std::string_view text) {
  std::string lost;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t cp = wb::cp1251::NextCodePoint(text, pos);
    if (cp != U'?' && wb::cp1251::Encode(text.substr(start, pos - start)) == "?") lost.append(text.substr(start, pos - start));
  }
  return lost;
}

// The texts the grid and the title label show are Windows-1251 texts: encoding them loses
// no character (none becomes '?' that was not one). The menu captions are
// national Latin texts instead: their letters are ASCII or the letters the forms' font
// draws for the code page's Cyrillic letters.
TEST(TableLayouts, TextsAreWindows1251AndCaptionsNationalLatin) {
  std::string cyrillic;
  for (char32_t cp = U'А'; cp <= U'я'; ++cp) wb::cp1251::AppendUtf8(cyrillic, cp);
  const std::string drawn = wb::cp1251::ToDisplay(cyrillic);
  std::set<char32_t> national;
  for (std::size_t pos = 0; pos < drawn.size();) {
    const char32_t cp = wb::cp1251::NextCodePoint(drawn, pos);
    if (cp >= 0x80) national.insert(cp);
  }
  ASSERT_EQ(national.size(), 14u);  // Ə İ Ü Ç Ş Ğ Ö, upper and lower case

  const auto nationalLatin = [&](std::string_view caption) {
    for (std::size_t pos = 0; pos < caption.size();) {
      const char32_t cp = wb::cp1251::NextCodePoint(caption, pos);
      if (!(cp >= 0x20 && cp < 0x7F) && !national.contains(cp)) return false;
    }
    return true;
  };
  for (const ViewLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->table));
    for (const auto& [where, text] : ShownTexts(*layout)) EXPECT_EQ(LostInWindows1251(text), "") << where;
    EXPECT_TRUE(nationalLatin(layout->caption)) << "caption " << layout->caption;
  }
  EXPECT_TRUE(nationalLatin(FormaPSection3Table7SubmenuCaption()));
}

// Whitespace is the part of a text a copy loses most easily and a reader sees least.
// Per member: the tab characters and the blanks that end a text, counted over its
// caption, title, corner, header texts and row titles as the form states them.
TEST(TableLayouts, TabsAndTrailingBlanksPerMember) {
  struct Counts {
    int id, tabs, trailingBlanks;
  };
  const Counts expected[] = {
      {1, 0, 10}, {42, 1, 16}, {2, 0, 69}, {3, 0, 5}, {4, 2, 98}, {5, 0, 32},
      {6, 84, 3}, {7, 12, 2}, {8, 9, 6}, {9, 0, 0}, {10, 5, 2}, {11, 0, 1},
      {12, 0, 2}, {13, 2, 5}, {14, 11, 15}, {15, 0, 0}, {38, 8, 1}, {16, 0, 0},
      {17, 3, 0}, {37, 0, 2}, {18, 3, 2}, {19, 3, 0}, {20, 5, 12}, {21, 2, 6},
      {22, 1, 5}, {23, 6, 4}, {24, 9, 0}, {25, 0, 0}, {26, 14, 2}, {27, 0, 3},
      {39, 6, 0}, {40, 4, 3}, {34, 0, 1}, {41, 0, 0}, {43, 0, 0}, {29, 0, 1},
      {28, 0, 17}, {35, 18, 1}, {36, 9, 1}, {30, 0, 6}, {31, 0, 16}, {32, 15, 3},
      {33, 19, 6},
  };
  ASSERT_EQ(std::size(expected), AllTableLayouts().size());
  for (const Counts& want : expected) {
    SCOPED_TRACE("table " + std::to_string(want.id));
    const ViewLayout* layout = FindViewLayout(want.id);
    ASSERT_NE(layout, nullptr);
    auto texts = ShownTexts(*layout);
    texts.emplace_back("caption", std::string(layout->caption));
    int tabs = 0;
    int trailing = 0;
    for (const auto& [where, text] : texts) {
      tabs += static_cast<int>(std::count(text.begin(), text.end(), '\t'));
      const std::size_t last = text.find_last_not_of(' ');
      trailing += static_cast<int>(last == std::string::npos ? text.size() : text.size() - last - 1);
    }
    EXPECT_EQ(tabs, want.tabs);
    EXPECT_EQ(trailing, want.trailingBlanks);
  }
}

}  // namespace
}  // namespace tervalo
