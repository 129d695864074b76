// Spot checks of the Forma 1-EM and Forma 2-E layouts: texts byte for byte, merges,
// grid shapes and the labels the checks and extracts name rows and columns by.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/tables/all_tables.h"

namespace tervalo {
namespace {

// FindViewLayout returns null for an unknown table. The throw turns that into a failure of the
// running test, with the table number in the message, instead of a null dereference.
const ViewLayout& Layout(int id) {
  const ViewLayout* layout = FindViewLayout(id);
  if (layout == nullptr) throw std::runtime_error("no layout for table " + std::to_string(id));
  return *layout;
}

// Keeps the span's order, so comparing against a literal vector checks membership and menu order
// together.
std::vector<int> Ids(std::span<const ViewLayout> form) {
  std::vector<int> ids;
  for (const ViewLayout& layout : form) ids.push_back(layout.table);
  return ids;
}

TEST(Forma1EM2ELayouts, FormsListTheirTablesInMenuOrder) {
  // Forma 1-EM lists table 1 and then table 42. Forma 2-E holds only table 2.
  EXPECT_EQ(Ids(Forma1EMTables()), (std::vector<int>{1, 42}));
  EXPECT_EQ(Ids(Forma2ETables()), (std::vector<int>{2}));
}

// The field order is the order of the positional initializers in the cases below.
struct CommandCase {
  int id;
  std::string_view menuItem, formItem;
  int columnCount, rowCount, width, height, defaultColumnWidth, column0Width;
  bool column0AddsExtraWidth, setsFirstColumnExtraWidth, yearGate;
};

// Tables differ here: 42 alone sets yearGate, 1 alone sets setsFirstColumnExtraWidth, and 2 has an
// empty form item.
TEST(Forma1EM2ELayouts, CommandsGridShapesAndParticularSteps) {
  const CommandCase cases[] = {
      {1, "N1EM1", "Forma1EM1", 11, 33, kGridViewWidth, kGridViewHeight, 68, 570, true, true, false},
      {42, "stintaqgediatndacinaytnticsinddynziyanndnilmsinintmini1", "Forma1EM1", 10, 16, 1355, 445, 95, 490, false, false, true},
      {2, "N2E1", "", 15, 53, kGridViewWidth, kGridViewHeight, 65, 360, true, false, false},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE("table " + std::to_string(c.id));
    const ViewLayout& t = Layout(c.id);
    EXPECT_EQ(t.menuItem, c.menuItem);
    EXPECT_EQ(t.formItem, c.formItem);
    EXPECT_EQ(t.submenuItem, "");
    EXPECT_EQ(t.columnCount, c.columnCount);
    EXPECT_EQ(t.rowCount, c.rowCount);
    EXPECT_EQ(t.width, c.width);
    EXPECT_EQ(t.height, c.height);
    EXPECT_EQ(t.defaultColumnWidth, c.defaultColumnWidth);
    EXPECT_EQ(t.column0Width, c.column0Width);
    EXPECT_EQ(t.column0AddsExtraWidth, c.column0AddsExtraWidth);
    EXPECT_EQ(t.setsFirstColumnExtraWidth, c.setsFirstColumnExtraWidth);
    EXPECT_EQ(t.yearGate, c.yearGate);
  }
}

enum class Where { Caption, Title, Corner, RowTitle, Header };

struct TextCase {
  int id;
  Where where;
  // Row titles count data rows from 1, so row 14 reads rowTitles[13].
  int column, row;  // Header: the cell; RowTitle: row is the data row
  std::string_view expected;
};

// Picks the text a case names. For Header it returns the first cell matching both column and row,
// or "<no header>" when no cell matches.
std::string_view TextAt(const ViewLayout& t, const TextCase& c) {
  switch (c.where) {
    case Where::Caption: return t.caption;
    case Where::Title: return t.title;
    case Where::Corner: return t.corner;
    case Where::RowTitle: return t.rowTitles[static_cast<std::size_t>(c.row - 1)];
    case Where::Header:
      for (const HeaderText& h : t.headers)
        if (h.column == c.column && h.row == c.row) return h.text;
      // Differs from every expected text, so an absent cell cannot pass as an empty one.
      return "<no header>";
  }
  // Gives the function a return on every path for an enumerator value outside the switch.
  return {};
}

// Tabs, leading, inner and trailing blanks are part of the texts.
TEST(Forma1EM2ELayouts, TextsKeepEveryTabAndBlank) {
  // Data row 14 of table 1 is titled "12." because the inserted rows 8-1 and 8-2 come before it.
  const TextCase cases[] = {
      {42, Where::RowTitle, 0, 11, "11.Бялядиййя мцлкиййятиня дяйян зийанын\tюдямяси"},
      {1, Where::RowTitle, 0, 14, "12. О ъцмлядян амнистийа актына ясасян (Шяхс)  "},
      {1, Where::RowTitle, 0, 9, "8-1. Онлардан прокурор тяряфиндян ишин иъраатына хитам верилиб (6-ъы сятирдян). Иш (материал) "},
      {2, Where::RowTitle, 0, 50, "50. ЪЯМИ "},
      {1, Where::Corner, 0, 0, "  "},
      {42, Where::Corner, 0, 0, ""},
      {2, Where::Corner, 0, 0, "Бцтцн сцтунлар цзря 1-49-ъи сятирин ъями бярабяр олмалыдыр 50-ъи сятиря. Бцтцн сятирляр цзря 5-ъц сутун 4-ъц сцтцндан кичик олмалыдыр. Бцтцн сятирляр цзря 1+2 сцт. = 3+4+6+7+8+11 сцтуна"},
      {1, Where::Header, 10, 0, "О ъцм. йет. "},
      {42, Where::Header, 1, 0, " Прокурорлуг"},
      {42, Where::Header, 3, 2, "   2-1  "},
      {2, Where::Header, 3, 0, "                  Мялуматлар цзря гябул едилмиш гярарлар"},
      {2, Where::Header, 5, 1, " о ъцмля-  дян, бяраятве-риъи ясасларла"},
      {2, Where::Header, 6, 2, " 5-1"},
      {1, Where::Title, 0, 0, "Forma 1EM.  Щцгуг мцщафизя  органларынын  истинтаг  ишинин ясас  эюстяриъиляри"},
      {42, Where::Caption, 0, 0, "2-ci  cədvəl. İstintaq gedişatında cinayət nəticəsində dəyən ziyanın ödənilməsinin təmini"},
      {2, Where::Caption, 0, 0, "Forma  2-E            "},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE("table " + std::to_string(c.id) + " column " + std::to_string(c.column) + " row " +
                 std::to_string(c.row));
    EXPECT_EQ(TextAt(Layout(c.id), c), c.expected);
  }
}

// How many header texts each header row gets; table 1 keeps the plain numbers in row 2.
TEST(Forma1EM2ELayouts, HeaderRowsHoldOnlyTheirOwnTexts) {
  // Counts the header texts in each of rows 0 to 2. Table 42 has none in row 1 but seven in row 2,
  // and table 2 uses all three rows.
  const struct {
    int id;
    std::size_t row0, row1, row2;
  } cases[] = {{1, 10, 0, 0}, {42, 9, 0, 7}, {2, 5, 13, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE("table " + std::to_string(c.id));
    // One counter per header row, indexed directly by h.row.
    std::size_t counts[3] = {};
    for (const HeaderText& h : Layout(c.id).headers) ++counts[h.row];
    EXPECT_EQ(counts[0], c.row0);
    EXPECT_EQ(counts[1], c.row1);
    EXPECT_EQ(counts[2], c.row2);
  }
}

// A merge as {column, row, columns, rows}.
using Range = std::array<int, 4>;

// Builds the expected merge list: column 0 over rows 0 to 2, then every column 1 to lastColumn
// over rows 0 and 1, in that order. lastColumn 10 gives 11 ranges, one per column of table 1.
std::vector<Range> ColumnZeroAndEachColumnOverRows0To1(int lastColumn) {
  std::vector<Range> ranges{{0, 0, 1, 3}};
  for (int c = 1; c <= lastColumn; ++c) ranges.push_back({c, 0, 1, 2});
  return ranges;
}

TEST(Forma1EM2ELayouts, MergesAreTheFormsHeaderBlocks) {
  const struct {
    int id;
    std::vector<Range> expected;
  } cases[] = {
      {1, ColumnZeroAndEachColumnOverRows0To1(10)},
      {42, ColumnZeroAndEachColumnOverRows0To1(9)},
      {2, {{0, 0, 1, 3}, {1, 0, 2, 1}, {3, 0, 7, 1}, {10, 0, 2, 1}, {12, 0, 1, 2}, {13, 0, 2, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("table " + std::to_string(c.id));
    std::vector<Range> merges;
    // The whole list is compared in order, so an extra, missing or reordered merge fails, unlike
    // the presence checks elsewhere.
    for (const MergeRange& m : Layout(c.id).merges) merges.push_back({m.column, m.row, m.columns, m.rows});
    EXPECT_EQ(merges, c.expected);
  }
}

// row selects RowLabel, otherwise ColumnLabel. In table 1, row 9 is "8-1", row 10 is "8-2" and row
// 11 is "9". In table 42, column 3 is "2-1", which makes column 4 read "3".
TEST(Forma1EM2ELayouts, LabelsFollowTheFormsNumbering) {
  const struct {
    int id;
    bool row;
    int index;
    std::string_view label;
  } cases[] = {
      {1, true, 8, "8"},     {1, true, 9, "8-1"},  {1, true, 10, "8-2"}, {1, true, 11, "9"},
      {1, true, 30, "28"},   {1, false, 10, "10"}, {42, false, 2, "2"},  {42, false, 3, "2-1"},
      {42, false, 4, "3"},   {42, false, 9, "8"},  {42, true, 13, "13"}, {2, false, 5, "5"},
      {2, false, 6, "5-1"},  {2, false, 7, "6"},   {2, false, 14, "13"}, {2, true, 50, "50"},
  };
  for (const auto& c : cases) {
    // The trace carries the table, the axis and the index, because one case can be a row and the
    // next a column.
    SCOPED_TRACE("table " + std::to_string(c.id) + (c.row ? " row " : " column ") + std::to_string(c.index));
    const ViewLayout& t = Layout(c.id);
    EXPECT_EQ(c.row ? RowLabel(t, c.index) : ColumnLabel(t, c.index), c.label);
  }
}

}  // namespace
}  // namespace tervalo
