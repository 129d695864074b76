// Spot checks of the Forma P section III to V layouts: the places where a mis-copied
// text, a mis-read merge or a table put under the wrong menu item would show.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "statistics/tables/all_tables.h"
#include "statistics/tables/forma_p_sections3to5.h"
#include "statistics/tables/place_names.h"

namespace tervalo {
namespace {

// The submenu item carried only by tables 28, 35 and 36. It is compared whole, so a single changed
// character in the copied text fails the menu test.
constexpr std::string_view kSubmenu =
    "N10cucdvlXaricidvltlrinmhkmlrininhkmlrininvyadigryekunqrarlarnntannmaszricraatdaprokurorunitirak1";

// Finds a section III to V layout by table id. On a miss it records a non-fatal failure and
// returns the first layout, so the calling test keeps running; its later checks then compare
// against another table and fail as well.
const ViewLayout& Layout(int id) {
  for (const ViewLayout& layout : FormaPSections3To5Tables())
    if (layout.table == id) return layout;
  ADD_FAILURE() << "no table " << id;
  return FormaPSections3To5Tables().front();
}

using Range = std::array<int, 4>;  // column, row, columns, rows

// Turns each merge into {column, row, columns, rows} so a table's whole merge list, order
// included, compares in one EXPECT_EQ. For example, a group over columns 1 and 2 covering header
// rows 0 and 1 becomes {1, 0, 2, 2}.
std::vector<Range> Ranges(std::span<const MergeRange> merges) {
  std::vector<Range> ranges;
  for (const MergeRange& m : merges) ranges.push_back({m.column, m.row, m.columns, m.rows});
  return ranges;
}

TEST(FormaPSections3To5Layouts, MenuOrderAndMenuItems) {
  // The list must come in menu order, which is not table-number order; a table moved, dropped or
  // added shows as one vector difference once the loop ends.
  const std::vector<int> menuOrder = {39, 40, 34, 41, 43, 29, 28, 35, 36, 30, 31, 32, 33};
  std::vector<int> ids;
  for (const ViewLayout& layout : FormaPSections3To5Tables()) {
    SCOPED_TRACE("table " + std::to_string(layout.table));
    ids.push_back(layout.table);
    // Every table here sits on form item P1. None has row or column labels, either extra-width
    // flag, or a year gate.
    EXPECT_EQ(layout.formItem, "P1");
    // Only tables 28, 35 and 36 belong to the submenu; every other table must carry an empty
    // submenu item.
    const bool inTable7Submenu = layout.table == 28 || layout.table == 35 || layout.table == 36;
    EXPECT_EQ(layout.submenuItem, inTable7Submenu ? kSubmenu : std::string_view());
    EXPECT_TRUE(layout.rowLabels.empty());
    EXPECT_TRUE(layout.columnLabels.empty());
    EXPECT_FALSE(layout.column0AddsExtraWidth);
    EXPECT_FALSE(layout.setsFirstColumnExtraWidth);
    EXPECT_FALSE(layout.yearGate);
  }
  EXPECT_EQ(ids, menuOrder);
  // Table 29's menu item is checked as a whole string because it differs from the submenu text.
  EXPECT_EQ(Layout(29).menuItem,
            "IIBLM8cicdvlMlkiilrzrmhkmlrvinzibatiiqtisadimhkmlrinqrarlarndanprokurorprotestlri1");
}

TEST(FormaPSections3To5Layouts, GridShapes) {
  struct Shape {
    int id, columns, rows, width, height, defaultColumnWidth, column0Width;
  };
  // Fields follow Shape: id, columns, rows, pixel width and height, default column width, column 0
  // width. For example table 39 is 2 columns by 18 rows, 755 by 450 pixels, with column 0 at 650.
  const Shape shapes[] = {
      {39, 2, 18, 755, 450, 100, 650},  {40, 2, 12, 785, 290, 100, 680},  {34, 4, 7, 1085, 170, 210, 450},
      {41, 9, 12, 1235, 280, 90, 500},  {43, 8, 5, 1300, 250, 135, 350},  {29, 9, 8, 1325, 260, 115, 400},
      {28, 4, 4, 1255, 120, 200, 600},  {35, 5, 10, 1235, 250, 176, 500}, {36, 7, 6, 1300, 170, 166, 300},
      {30, 13, 17, 1355, 580, 77, 420}, {31, 2, 23, 655, 530, 100, 550},  {32, 3, 26, 775, 700, 100, 550},
      {33, 2, 23, 655, 550, 100, 550},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE("table " + std::to_string(s.id));
    const ViewLayout& layout = Layout(s.id);
    EXPECT_EQ(layout.columnCount, s.columns);
    EXPECT_EQ(layout.rowCount, s.rows);
    EXPECT_EQ(layout.width, s.width);
    EXPECT_EQ(layout.height, s.height);
    EXPECT_EQ(layout.defaultColumnWidth, s.defaultColumnWidth);
    EXPECT_EQ(layout.column0Width, s.column0Width);
  }
}

// The uneven header groups: pairs, a group over one header row only, a wide group.
TEST(FormaPSections3To5Layouts, Merges) {
  struct Case {
    int id;
    std::vector<Range> merges;
  };
  // Merges are listed in the order the layout stores them. In table 41, {0, 0, 1, 3} makes column
  // 0 span all three header rows, and {1, 0, 2, 2} joins columns 1 and 2 over header rows 0 and 1.
  // In table 30, {5, 0, 8, 1} is a group eight columns wide over header row 0 only.
  const Case cases[] = {
      {41, {{0, 0, 1, 3}, {1, 0, 2, 2}, {3, 0, 2, 2}, {5, 0, 2, 2}, {7, 0, 2, 2}}},
      {29, {{0, 0, 1, 3}, {1, 0, 2, 1}, {3, 0, 2, 1}, {5, 0, 2, 1}, {7, 0, 1, 2}, {8, 0, 1, 2}}},
      {28, {{0, 0, 1, 3}, {1, 0, 1, 2}, {2, 0, 2, 1}}},
      {36, {{0, 0, 1, 3}, {1, 0, 1, 2}, {2, 0, 1, 2}, {3, 0, 3, 1}, {6, 0, 1, 2}}},
      {30, {{0, 0, 1, 3}, {1, 0, 1, 2}, {2, 0, 2, 1}, {4, 0, 1, 2}, {5, 0, 8, 1}}},
      {43, {{0, 0, 1, 3}, {1, 0, 1, 2}, {2, 0, 1, 2}, {3, 0, 1, 2}, {4, 0, 1, 2}, {5, 0, 1, 2}, {6, 0, 1, 2},
            {7, 0, 1, 2}}},
      {33, {{0, 0, 1, 3}, {1, 0, 1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("table " + std::to_string(c.id));
    EXPECT_EQ(Ranges(Layout(c.id).merges), c.merges);
  }
}

// Texts with tabs, runs of blanks, leading and trailing blanks, look-alike Latin letters,
// as shown (place names expanded).
TEST(FormaPSections3To5Layouts, TextsByteForByte) {
  struct Case {
    int id;
    int row;  // data row of a row title
    std::string_view text;
  };
  // The expected texts keep every blank and tab, including a title of blanks only and an empty
  // title, so a copy that trims or collapses whitespace fails.
  const Case rowTitles[] = {
      {28, 1, "              "},
      {29, 3, "Ялавя кассасийа гайдасында  протест "},
      {29, 4, ""},
      {31, 7, "7 Мцраъият ъинайят  ишиня вя  материала ялавя едилиб"},
      {31, 12, "12. Мцраъият “тюрядилмиш вя йа щазырланан ъинайятляр щаггында мялуматларын гейдиййаты китабы”да гейдя алыныб"},
      {32, 3, "3. \t   -\tДИН"},
      {32, 8, "8.\t-\tИНЙДВХ"},
      {33, 19, "19. Aудиторийа- \tЙеткинлик йашына чатмайанлар вя эянъляр"},
      {35, 2, "2.\tОнлардан \t\t- Orvest Апеллйасийа Мящкямясиндя"},
      {35, 7, "7.\t\t\t- Зялвир МР Али Мящкямяси"},
      {36, 3, "3.\t\t\t- Протест"},
      {39, 2, "2. O ъцмлядян-\tИХМ-нин 54.2-ъи маддясиндя нязярдя тутулмуш инзибати хяталар цзря"},
      {43, 1, "  Коммерсийа мящкямяляриня"},
  };
  for (const Case& c : rowTitles) {
    SCOPED_TRACE("table " + std::to_string(c.id) + " row " + std::to_string(c.row));
    // rowTitles is indexed from 0 while data rows count from 1, so data row 3 reads element 2.
    // Place names are expanded before comparing, as the expected texts are written expanded.
    EXPECT_EQ(ExpandPlaceNames(Layout(c.id).rowTitles[static_cast<std::size_t>(c.row - 1)]), c.text);
  }

  struct HeaderCase {
    int id;
    HeaderText header;
  };
  const HeaderCase headerCases[] = {
      {28, {2, 0, "                                Онлардан "}},
      {28, {3, 1, "    Бахылмамыш сахланылыб"}},
      {29, {8, 0, "  Эери эютцрцлцб"}},
      {29, {6, 1, "Мябляьи"}},
      {30, {12, 1, "Дэяр гярарлар "}},
      {32, {2, 0, "Онлардан тя`мин едилиб"}},
      {36, {3, 0, "\t\t\tОнлардан"}},
      {41, {7, 0, "Ялавя кассасийа гайдасында  протест"}},
      {39, {1, 0, " ЪЯМИ"}},
  };
  for (const HeaderCase& c : headerCases) {
    SCOPED_TRACE("table " + std::to_string(c.id) + " cell " + std::to_string(c.header.column) + "," +
                 std::to_string(c.header.row));
    // Each expected header must sit at its column and header row exactly once. A missing cell or a
    // duplicate fails the count even when the text matches.
    int found = 0;
    for (const HeaderText& h : Layout(c.id).headers) {
      if (h.column != c.header.column || h.row != c.header.row) continue;
      ++found;
      EXPECT_EQ(ExpandPlaceNames(h.text), c.header.text);
    }
    EXPECT_EQ(found, 1);
  }

  // Titles, captions and corners are compared raw, without place-name expansion, leading and
  // trailing blanks included.
  EXPECT_EQ(Layout(36).title, " 7-ъи ъядвялин арды...(2) ");
  EXPECT_EQ(Layout(29).title, "Forma P. 9-ъу ъядвял. Мцлки ишляр цзря мящкямялярин вя коммерсийа мящкямяляринин гярарларындан прокурор протестляри");
  EXPECT_EQ(Layout(40).caption, "III BÖLMƏ.  2-ci cədvəl. İnzibati xəta haqqında işə baxılmasında prokurorun iştirakı və  protestləri   ");
  EXPECT_EQ(Layout(28).caption, "III BÖLMƏ.  7-ci cədvəl.  ");
  // Table 33's corner is a single blank while table 30's is empty; the pair catches a copy that
  // blanks or trims corners.
  EXPECT_EQ(Layout(33).corner, " ");
  EXPECT_EQ(Layout(30).corner, "");
  // The submenu caption comes from a free function rather than from a layout, so it is checked on
  // its own.
  EXPECT_EQ(FormaPSection3Table7SubmenuCaption(), "III BÖLMƏ 7-ci cədvəl. Xarici dövlətlərin məhkəmələrinin hökmlərinin və ya digər yekun qərarlarının tanınması üzrə icraatda prokurorun iştirakı ");
}

// Table 35 names the appeal courts by the same seats, in the same order, as the
// headings of Forma P section II table 2 (table 22).
TEST(FormaPSections3To5Layouts, AppealCourtSeatsMatchSectionTwo) {
  const ViewLayout* sectionTwo = FindViewLayout(22);
  // Skipped rather than failed when table 22 has no layout, since the comparison needs its
  // headings.
  if (sectionTwo == nullptr) GTEST_SKIP() << "table 22 has no layout";
  // In table 35's court rows, the seat follows three tabs, a dash and a blank.
  const std::string_view lead = "\t\t\t- ";
  // Data rows 3 to 7 of table 35 pair with header row 0 of table 22 in every second column, from 5
  // to 13.
  const std::pair<int, int> rowAndHeadingColumn[] = {{3, 5}, {4, 7}, {5, 9}, {6, 11}, {7, 13}};
  for (const auto& [row, column] : rowAndHeadingColumn) {
    SCOPED_TRACE("data row " + std::to_string(row));
    const std::string shown = ExpandPlaceNames(Layout(35).rowTitles[static_cast<std::size_t>(row - 1)]);
    std::string_view title = shown;
    const std::size_t start = title.find(lead);
    ASSERT_NE(start, std::string_view::npos);
    title.remove_prefix(start + lead.size());
    // The seat is the text after the lead, up to the next blank. For "\t\t\t- Abc Def" the seat is
    // "Abc".
    const std::string seat(title.substr(0, title.find(' ')));
    ASSERT_FALSE(seat.empty());
    bool found = false;
    for (const HeaderText& h : sectionTwo->headers) {
      if (h.column != column || h.row != 0) continue;
      found = true;
      // The heading must start with the seat followed by a blank, so a seat that is only the start
      // of a longer word does not match.
      EXPECT_EQ(ExpandPlaceNames(h.text).substr(0, seat.size() + 1), seat + " ");
    }
    EXPECT_TRUE(found) << "table 22 has no heading in column " << column;
  }
}

// Header rows 0 and 1 only; row 2 keeps the column numbers, which are the labels.
TEST(FormaPSections3To5Layouts, HeaderCountsAndLabels) {
  struct Case {
    int id;
    int row0, row1;
  };
  // row0 and row1 are the numbers of headers expected in header rows 0 and 1. For example table 30
  // has 4 in row 0 and 10 in row 1.
  const Case cases[] = {{39, 1, 0}, {34, 3, 0}, {41, 4, 0}, {43, 7, 0}, {29, 5, 6},
                        {28, 2, 2}, {35, 4, 0}, {36, 4, 3}, {30, 4, 10}, {32, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("table " + std::to_string(c.id));
    int counts[3] = {0, 0, 0};
    // Counts headers per header row; row 2 must have none because its column numbers come from the
    // labels.
    for (const HeaderText& h : Layout(c.id).headers) ++counts[h.row];
    EXPECT_EQ(counts[0], c.row0);
    EXPECT_EQ(counts[1], c.row1);
    EXPECT_EQ(counts[2], 0);
  }
  // The labels are the plain number as text: data row 7 of table 31 gives "7", and column 12 of
  // table 30 gives "12".
  EXPECT_EQ(RowLabel(Layout(31), 7), "7");
  EXPECT_EQ(RowLabel(Layout(29), 5), "5");
  EXPECT_EQ(ColumnLabel(Layout(30), 12), "12");
}

}  // namespace
}  // namespace tervalo
