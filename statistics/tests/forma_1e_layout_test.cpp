// Spot checks of the Forma 1-E layouts (tables 3 to 13): the values most easily
// mis-copied or mis-mapped (tabs, runs of blanks, labels that skip, merges in pairs and
// threes, the one column-0 merge that stops short of row 2).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "statistics/tables/all_tables.h"

namespace tervalo {
namespace {

// Searches Forma1ETables() in order and returns the first layout with the wanted table number.
// When none matches, it records a non-fatal failure and still returns a reference to the first
// layout, so the calling test keeps running and reports mismatches instead of stopping.
const ViewLayout& Table(int id) {
  for (const ViewLayout& layout : Forma1ETables())
    if (layout.table == id) return layout;
  ADD_FAILURE() << "no Forma 1-E layout for table " << id;
  return Forma1ETables().front();
}

std::string_view Header(const ViewLayout& layout, int column, int row) {
  for (const HeaderText& h : layout.headers)
    if (h.column == column && h.row == row) return h.text;
  return "<none>";
}

// Looks for a merge equal to want in all four fields, in any position of the merges list. The
// total count is checked in GridGeometry, so this helper only has to prove presence.
bool HasMerge(const ViewLayout& layout, MergeRange want) {
  return std::any_of(layout.merges.begin(), layout.merges.end(), [&](const MergeRange& m) {
    return m.column == want.column && m.row == want.row && m.columns == want.columns && m.rows == want.rows;
  });
}

// The vector order returned by Forma1ETables() is the menu order, so position i must hold
// cases[i]. Tables 3 to 13 appear in plain numeric order.
TEST(Forma1ELayouts, MenuOrderCommandsAndMenuPlacement) {
  struct Case {
    int id;
    std::string_view menuItem;
  };
  const Case cases[] = {
      {3, "N1"},
      {4, "Cadval21"},
      {5, "Cadval31"},
      {6, "N2cubilme1cedvel1"},
      {7, "IcdvlCinaytinnvlrizrilrtkrarsz1"},
      {8, "N2cubilme3cucedvel1"},
      {9, "N2cubilme4cedvel1"},
      {10, "N2cubilme5cedvel1"},
      {11, "N2cubilme6cedvel1"},
      {12, "N2cubilme7cedvelZiyanveodeme1"},
      {13, "IIBLMVIIcdvlZiyanvdm1"},
  };
  const auto tables = Forma1ETables();
  // Both arrays are indexed by the same i below, so a size mismatch stops the test here rather
  // than reading past the end of cases.
  ASSERT_EQ(tables.size(), std::size(cases));
  for (std::size_t i = 0; i < tables.size(); ++i) {
    // Each failure inside the loop is tagged with its menu position, because the table number
    // itself might be the value that is wrong.
    SCOPED_TRACE("menu position " + std::to_string(i));
    EXPECT_EQ(tables[i].table, cases[i].id);
    EXPECT_EQ(tables[i].menuItem, cases[i].menuItem);
    // All eleven tables hang under the same form item, have no submenu item, and set neither extra
    // first-column width nor the year gate.
    EXPECT_EQ(tables[i].formItem, "N1E1");
    EXPECT_EQ(tables[i].submenuItem, "");
    EXPECT_FALSE(tables[i].setsFirstColumnExtraWidth);
    EXPECT_FALSE(tables[i].yearGate);
  }
}

// For each table, checks the grid size, the view size (kGridViewWidth and kGridViewHeight where
// the layout uses the shared defaults), the default and column-0 widths, and the exact number of
// merges.
TEST(Forma1ELayouts, GridGeometry) {
  struct Case {
    int id, columns, rows, width, height, defaultWidth, column0;
    // Only table 5 expects column 0 to add extra width.
    bool column0AddsExtra;
    std::size_t merges;
  };
  const Case cases[] = {
      {3, 33, 64, kGridViewWidth, kGridViewHeight, 45, 380, false, 17},
      {4, 9, 61, 1175, kGridViewHeight, 75, 550, false, 9},
      {5, 12, 26, kGridViewWidth, kGridViewHeight, 75, 500, true, 10},
      {6, 9, 36, 1175, kGridViewHeight, 75, 550, false, 2},
      {7, 10, 20, 1315, 490, 80, 570, false, 10},
      {8, 6, 27, 1322, kGridViewHeight, 170, 450, false, 2},
      {9, 25, 5, 1356, 260, 75, 340, false, 9},
      {10, 9, 8, 1256, 220, 100, 470, false, 2},
      {11, 9, 15, 1274, 415, 100, 470, false, 9},
      {12, 5, 19, 1075, 495, 150, 470, false, 5},
      {13, 11, 17, 1355, 545, 97, 375, false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("table " + std::to_string(c.id));
    const ViewLayout& t = Table(c.id);
    EXPECT_EQ(t.columnCount, c.columns);
    EXPECT_EQ(t.rowCount, c.rows);
    EXPECT_EQ(t.width, c.width);
    EXPECT_EQ(t.height, c.height);
    EXPECT_EQ(t.defaultColumnWidth, c.defaultWidth);
    EXPECT_EQ(t.column0Width, c.column0);
    EXPECT_EQ(t.column0AddsExtraWidth, c.column0AddsExtra);
    // An exact count, so a merge that is lost or duplicated fails here even when every spot check
    // in the next test passes.
    EXPECT_EQ(t.merges.size(), c.merges);
  }
}

// Each range is {column, row, columns, rows}. For example, {3, {1, 0, 2, 1}} expects table 3 to
// join columns 1 and 2 across header row 0, and {5, {2, 0, 1, 2}} expects column 2 of table 5 to
// span rows 0 and 1.
TEST(Forma1ELayouts, MergesInPairsThreesAndSpans) {
  struct Case {
    int id;
    MergeRange range;
  };
  const Case present[] = {
      {3, {0, 0, 1, 3}},  {3, {1, 0, 2, 1}},  {3, {31, 0, 2, 1}}, {5, {2, 0, 1, 2}},
      {5, {3, 0, 2, 1}},  {5, {7, 0, 1, 2}},  {6, {1, 0, 8, 1}},  {8, {1, 0, 5, 1}},
      {9, {1, 0, 3, 1}},  {9, {22, 0, 3, 1}}, {13, {0, 0, 1, 2}}, {13, {3, 0, 2, 1}},
      {13, {10, 0, 1, 2}},
  };
  // The message spells out the missing range, because EXPECT_TRUE on a bool would otherwise give
  // only "false".
  for (const Case& c : present)
    EXPECT_TRUE(HasMerge(Table(c.id), c.range))
        << "table " << c.id << " lacks {" << c.range.column << ", " << c.range.row << ", " << c.range.columns
        << ", " << c.range.rows << "}";

  // Table 13: column 0 is merged over rows 0 and 1 only; cell (0, 2) is its own, empty.
  const ViewLayout& t13 = Table(13);
  // A column-0 merge starting at row r and spanning n rows reaches cell (0, 2) when r + n > 2. {0,
  // 0, 1, 2} gives 2 and passes; {0, 0, 1, 3} gives 3 and fails.
  for (const MergeRange& m : t13.merges)
    EXPECT_FALSE(m.column == 0 && m.row + m.rows > 2) << "a merge covers cell (0, 2)";
  EXPECT_EQ(Header(t13, 0, 2), "");
}

// Texts byte for byte: tabs, leading and trailing blanks, Latin look-alike letters.
TEST(Forma1ELayouts, TextsAreExact) {
  // what names the case in the failure message, since the texts alone are hard to tell apart.
  struct Case {
    std::string_view what, actual, expected;
  };
  const Case cases[] = {
      {"table 3 corner", Table(3).corner,
       "1 – 53-ъц сятирлярин ъями бцтцн сцтунлар цзря бярабярдир 54-ъи сятиря "},
      {"table 7 corner", Table(7).corner,
       "\t\t  2-4, 6-13  сятирлярин ъями  = 1 сятиря"},
      {"table 5 corner", Table(5).corner,
       ""},
      {"table 3 title", Table(3).title,
       "Forma 1E.  Ы ъядвял. Ъинайятин нювляри  ишляр (тякрарсыз) "},
      {"table 13 title", Table(13).title,
       "Форма 1Е.  ЫЫ БЮЛМЯ.  ВЫЫ ъядвял.     Зийан вя юдямя   "},
      {"table 9 caption", Table(9).caption,
       "II  BÖLMƏ IV cədvəl .   Prokuror tərəfindən əlavə ibtidai istintaqa və məhkəmə tərəfindən ibtidai araşdırmaya  ..... (təkrarla)"},
      {"table 3 data row 21", Table(3).rowTitles[20],
       "20-1. Ъинайят йолу иля ялдя едилмиш ямлакы легаллашдырма (193-1)"},
      {"table 4 data row 23", Table(4).rowTitles[22],
       "22-1. Прокурор тяряфиндян ишин иъраатына хитам верилиб (19-ъу сятирин эюстяриъиляриндян) -\tИш"},
      {"table 5 data row 1", Table(5).rowTitles[0],
       "1. Ъ Я М И "},
      {"table 6 data row 17", Table(6).rowTitles[16],
       "17. Мцддят позунтусу иля гуртармыш ишляр: Хцсусиля аьыр ъинайятляр:      \t\t\t\t  \t  - 4 айдан артыг 8 айадяк"},
      {"table 6 data row 22", Table(6).rowTitles[21],
       "22. Мцддят позунтусу иля гуртаран ишлярдян ъинайятин нювляри цзря: \t\t\t   \t\t- Гясдян адам юлдцрмя"},
      {"table 8 data row 1", Table(8).rowTitles[0],
       "1. Щесабат дюврцнцн сонуна иърааты дайандырылмыш ишлярин галыьы. Мцстянтиглярдя -\t   Прок."},
      {"table 11 data row 6", Table(11).rowTitles[5],
       " 6. О ъцмлядян й/й чатмайанлара"},
      {"table 13 data row 12", Table(13).rowTitles[11],
       "12.Бялядиййя мцлкиййятиня дяйян зийанын\tюдямяси"},
      {"table 3 (13, 0)", Header(Table(3), 13, 0),
       "  ИНЙДВХ"},
      {"table 3 (18, 1)", Header(Table(3), 18, 1),
       "о ъцм.  бяр. яс."},
      {"table 8 (1, 0)", Header(Table(8), 1, 0),
       " \t\t\t\t\t Ишин иъраатынын дайандырылмасынын ясаслары   "},
      {"table 8 (3, 1)", Header(Table(8), 3, 1),
       "Тягсирляндирилян шяхс гисминдя ъялб едилмяли олан шяхс истинтагдан  вя мящкямядян эизляндикдя (ЪПМ 53.1.3)\t"},
      {"table 9 (2, 1)", Header(Table(9), 2, 1),
       "Mящкямя- гайтарылыб ЪPM-н 303 мад. гайдасында"},
      {"table 9 (4, 1)", Header(Table(9), 4, 1),
       "Pрокурор гайтарыб"},
      {"table 10 (1, 0)", Header(Table(10), 1, 0),
       " \t\t\t\t\t   Mцстянтигляр"},
      {"table 13 (9, 0)", Header(Table(13), 9, 0),
       "ИНЙДВХ\t"},
  };
  // string_view comparison is byte for byte, so a lost tab or blank fails.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;

  // Table 4's corner is checked only at its end: one period followed by 98 blanks.
  const std::string_view corner4 = Table(4).corner;
  // substr with a start past the end would throw, so a corner shorter than 99 bytes stops the test
  // here.
  ASSERT_GE(corner4.size(), 99u);
  // The expected tail is 1 + 98 = 99 bytes, the same length as the slice taken from the end.
  EXPECT_EQ(corner4.substr(corner4.size() - 99), "." + std::string(98, ' '));
}

// RowLabel maps a data row to the label the form prints for it. Inserted rows push the plain
// numbers back. In table 3, data row 21 is "20-1" and row 22 is "21". The six inserts 20-1, 32-1,
// 34-1, 37-1, 50-1 and 50-2 make data row 57 read 57 − 6 = "51".
TEST(Forma1ELayouts, RowLabels) {
  struct Case {
    int id, row;
    std::string_view label;
  };
  // The table 9 cases show that a label can be a whole text, not only a number.
  const Case cases[] = {
      {3, 20, "20"},   {3, 21, "20-1"}, {3, 22, "21"},   {3, 34, "32-1"}, {3, 37, "34-1"},
      {3, 41, "37-1"}, {3, 55, "50-1"}, {3, 56, "50-2"}, {3, 57, "51"},   {3, 60, "54"},
      {3, 61, "55"},   {4, 22, "22"},   {4, 23, "22-1"}, {4, 24, "22-2"}, {4, 25, "23"},
      {4, 58, "56"},   {5, 23, "23"},   {7, 17, "17"},   {12, 10, "10"},  {13, 14, "14"},
      {9, 1, "Ъ Я M И"},
      {9, 2, "О ъцмлядян, й/й чатм. вя йа онларын иштиракы иля тюрядилмиш ъинайятляр щаггында ишляр"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RowLabel(Table(c.id), c.row), c.label) << "table " << c.id << ", data row " << c.row;
  // No Forma 1-E table defines column labels, tables 3 to 13 inclusive.
  for (int id = 3; id <= 13; ++id) EXPECT_TRUE(Table(id).columnLabels.empty()) << "table " << id;
}

}  // namespace
}  // namespace tervalo
