// Spot checks of the Forma P section I and II layouts: shapes, merges and texts byte for
// byte, where a mis-copied or mis-mapped block would show. Texts are compared as shown,
// with the place names expanded.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/tables/all_tables.h"
#include "statistics/tables/place_names.h"

namespace tervalo {
namespace {

std::vector<const ViewLayout*> SectionLayouts() {
  std::vector<const ViewLayout*> all;
  for (const ViewLayout& l : FormaPSection1Tables()) all.push_back(&l);
  for (const ViewLayout& l : FormaPSection2Tables()) all.push_back(&l);
  return all;
}

// Returns a default-constructed static layout when the id is missing. Checks after the recorded
// failure then run against empty members instead of dangling.
const ViewLayout& Layout(int id) {
  for (const ViewLayout* l : SectionLayouts())
    if (l->table == id) return *l;
  ADD_FAILURE() << "no layout for table " << id;
  static const ViewLayout kNone{};
  return kNone;
}

std::string Header(const ViewLayout& l, int column, int row) {
  for (const HeaderText& h : l.headers)
    if (h.column == column && h.row == row) return ExpandPlaceNames(h.text);
  return "<none>";
}

std::vector<int> Ids(std::span<const ViewLayout> layouts) {
  std::vector<int> ids;
  for (const ViewLayout& l : layouts) ids.push_back(l.table);
  return ids;
}

TEST(FormaPSections12Layouts, MenuOrder) {
  // Menu order is not numeric: 38 sits between 15 and 16, and 37 between 17 and 18.
  EXPECT_EQ(Ids(FormaPSection1Tables()), (std::vector<int>{14, 15, 38, 16, 17, 37, 18, 19}));
  EXPECT_EQ(Ids(FormaPSection2Tables()), (std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27}));
}

// What all sixteen share: items right under P1, labels equal to the indexes, an empty
// corner, column 0 spanning the header rows, and no step outside the view procedure.
TEST(FormaPSections12Layouts, CommonMembersOfP1) {
  // The loop visits all sixteen layouts, eight from each section.
  for (const ViewLayout* l : SectionLayouts()) {
    SCOPED_TRACE("table " + std::to_string(l->table));
    EXPECT_EQ(l->formItem, "P1");
    EXPECT_EQ(l->submenuItem, "");
    EXPECT_EQ(l->corner, "");
    EXPECT_TRUE(l->rowLabels.empty());
    EXPECT_TRUE(l->columnLabels.empty());
    EXPECT_FALSE(l->column0AddsExtraWidth);
    EXPECT_FALSE(l->setsFirstColumnExtraWidth);
    EXPECT_FALSE(l->yearGate);
    // Stops the check for this layout before front() could be called on an empty list.
    ASSERT_FALSE(l->merges.empty());
    // The first merge must be column 0 over header rows 0 to 2.
    const MergeRange& first = l->merges.front();
    EXPECT_EQ((std::vector<int>{first.column, first.row, first.columns, first.rows}),
              (std::vector<int>{0, 0, 1, 3}));
    // Row 2 under the header holds no text in any of these tables.
    for (const HeaderText& h : l->headers) EXPECT_NE(h.row, 2) << "column " << h.column;
    // Each row title starts with its own 1-based number, for example rowTitles[15] with "16".
    for (std::size_t r = 0; r < l->rowTitles.size(); ++r) {
      const std::string number = std::to_string(r + 1);
      EXPECT_EQ(l->rowTitles[r].substr(0, number.size()), number) << "data row " << r + 1;
    }
  }
}

struct ShapeCase {
  // merges and headers are exact counts, while MergedRanges only spot-checks positions.
  int id, columns, rows, width, height, defaultColumnWidth, column0Width, merges, headers;
  std::string_view menuItem;
};

TEST(FormaPSections12Layouts, Shapes) {
  const ShapeCase cases[] = {
      {14, 11, 41, 1355, kGridViewHeight, 80, 530, 11, 10,
       "IBLM1cicdvllrinbalanmasxitamedilmsiicraatndayandrlmasnnqanuniliyinnzart1"},
      {15, 10, 12, 1275, 450, 90, 450, 10, 9, "IBLM2cicdvlbtidaiaradrmafaliyytindqanunuluariaytedilmsinnzart1"},
      {38, 10, 13, 1275, 330, 90, 460, 10, 9, "lavcdvlHbsvevdustaqlqtimkantdbirlrinincinaytlrintsnifat1"},
      {16, 4, 6, 1155, 150, 210, 500, 4, 3, "IBLM3ccdvlHbsllaqdarverilnikaytlrinmhkmdbaxlmasndaprokurorunitirak1"},
      {17, 10, 6, 1275, 180, 90, 450, 3, 10, "IBLMProkurorunprotestlri1"},
      {37, 4, 15, 1285, 400, 210, 650, 4, 3, "IBLM5cicdvlinardProtestlrinsaslar1"},
      {18, 10, 10, 1320, 320, 90, 500, 3, 10, "IBLM4ccdvlmliyyataxtarfaliyytinprokurornzartisahsizr1"},
      {19, 10, 6, 1275, 200, 96, 400, 3, 10, "IBLM5cicdvlAFhyatakeirnorqanlarnhrktlrindnedilnikaytlrbaxlmas1"},
      {20, 21, 9, 1355, 350, 50, 350, 12, 11, "IIBLM1cicdvlBirinciinstansiyamhkmsindbax1"},
      {21, 21, 14, 1355, 450, 50, 350, 12, 11, "IIBLM1cicdvlard1"},
      {22, 15, 15, 1351, 491, 60, 480, 8, 7, "N2cicdvlApellyasiyainstansiyasmhkmsindbax1"},
      {23, 15, 10, 1351, 350, 60, 500, 8, 7, "N2cicdvlard1"},
      {24, 7, 13, 1335, 400, 96, 750, 4, 3, "IIBLM3ccdvlKassasiyavlavkassasiyaqaydasndabax1"},
      {25, 9, 9, 1235, 220, 90, 500, 5, 4, "IIBLM4ccdvlProkurorunprotestlri1"},
      {26, 9, 20, 1315, 625, 100, 500, 3, 10, "IIBLM5cicdvlHesabatdvrndmhkmdbaxlanprotestlrxslrl1"},
      {27, 4, 5, 1075, 145, 190, 500, 4, 3, "IIBLM6ccdvlProkurorunyenialmhallarlalaqdarrizlri1"},
  };
  // Besides geometry, each case pins the menu item that opens the table.
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE("table " + std::to_string(c.id));
    const ViewLayout& l = Layout(c.id);
    EXPECT_EQ(l.columnCount, c.columns);
    EXPECT_EQ(l.rowCount, c.rows);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.height, c.height);
    EXPECT_EQ(l.defaultColumnWidth, c.defaultColumnWidth);
    EXPECT_EQ(l.column0Width, c.column0Width);
    EXPECT_EQ(l.merges.size(), static_cast<std::size_t>(c.merges));
    EXPECT_EQ(l.headers.size(), static_cast<std::size_t>(c.headers));
    EXPECT_EQ(l.menuItem, c.menuItem);
  }
}

struct MergeCase {
  int id;
  MergeRange range;
};

// Group headings over the last columns, pairs under them, single columns over two rows.
TEST(FormaPSections12Layouts, MergedRanges) {
  const MergeCase cases[] = {
      {14, {10, 0, 1, 2}}, {16, {3, 0, 1, 2}},  {17, {1, 0, 1, 2}},  {17, {2, 0, 8, 1}},
      {18, {2, 0, 8, 1}},  {19, {2, 0, 8, 1}},  {20, {1, 0, 2, 2}},  {20, {7, 0, 2, 2}},
      {20, {9, 0, 12, 1}}, {20, {9, 1, 2, 1}},  {20, {19, 1, 2, 1}}, {21, {1, 0, 2, 2}},
      {21, {3, 0, 12, 1}}, {21, {13, 1, 2, 1}}, {21, {15, 0, 2, 2}}, {21, {19, 0, 2, 2}},
      {22, {13, 0, 2, 2}}, {23, {1, 0, 2, 2}},  {24, {5, 0, 2, 2}},  {25, {7, 0, 2, 2}},
      {26, {1, 0, 4, 1}},  {26, {5, 0, 4, 1}},  {27, {3, 0, 1, 2}},
  };
  for (const MergeCase& c : cases) {
    const ViewLayout& l = Layout(c.id);
    const bool found = std::any_of(l.merges.begin(), l.merges.end(), [&](const MergeRange& m) {
      return m.column == c.range.column && m.row == c.range.row && m.columns == c.range.columns &&
             m.rows == c.range.rows;
    });
    EXPECT_TRUE(found) << "table " << c.id << " lacks {" << c.range.column << ", " << c.range.row << ", "
                       << c.range.columns << ", " << c.range.rows << "}";
  }
}

enum class Where { kRowTitle, kHeader, kTitle, kCaption };

struct TextCase {
  int id;
  Where where;
  // For kRowTitle, column holds the 1-based data row and row is unused.
  int column;  // header column, or data row of a row title
  int row;     // header row
  std::string_view text;
};

// Tabs, runs of blanks, trailing blanks and Latin letters that look Cyrillic, kept as stored.
TEST(FormaPSections12Layouts, TextsByteForByte) {
  const TextCase cases[] = {
      {14, Where::kRowTitle, 16, 0, "16. \t\tЕв дустаглыьы сечиб"},
      {14, Where::kRowTitle, 33, 0, "33. \t- Щябсдя сахлама мцддяти битмяси иля ялагядар щябс йеринин ряиси тяряфиндян  "},
      {14, Where::kRowTitle, 34, 0, "34.\t - Иъраата хитам верилдийиня эюря "},
      {38, Where::kRowTitle, 2, 0, "2. Онлардан- \tБюйцк иътимаи тящлцкя тюрятмяйян ъинайятляр"},
      {17, Where::kRowTitle, 1, 0, "1. Aпеллйасийа инстансийа мящкямясиня протест верилиб"},
      {37, Where::kRowTitle, 12, 0, "12. Онлардан  - ъинайят иши цзря иъраата хитам верилмяси щаггында гярарын ляьв едилмяси иля ялагядар"},
      {22, Where::kRowTitle, 8, 0, "8. О ъцмлядян (1 сятир) -Ъинайят иши вя йа материал биринъи инстансийа мящкямясиня гайтарылыб\t"},
      {23, Where::kRowTitle, 1, 0, "1 .Aпеллйасийа инстансийасы  мящкямясиндя ишя бахылыб:"},
      {26, Where::kRowTitle, 14, 0, "14. Дювлят иттищамчысынын протестляри цзря\tЩюкмляр (гярарлар) ляьв едилиб"},
      {26, Where::kRowTitle, 17, 0, "17. Баш Прокурор вя онун мцавинляринин  протестляри цзря Щюкмляр (гярарлар) дяйишдирилиб"},
      {27, Where::kRowTitle, 2, 0, "2. Йени ачылмыш щалларла ялагядар прокурор яризя вериб- Мцлки ишляр цзря  "},
      {16, Where::kHeader, 1, 0, "          ЪЯМИ"},
      {17, Where::kHeader, 2, 0, " \t\t\tО ъцмлядян гурумлар цзря"},
      {18, Where::kHeader, 2, 0, " \t\t\tО ъцмлядян истинтаг гурумлары  цзря"},
      {38, Where::kHeader, 7, 0, "Ядлиййя назирлийи "},
      {20, Where::kHeader, 9, 0, "                                  Онлардан 7 вя 8-ъи сцтунлар "},
      {21, Where::kHeader, 3, 0, "                      \t            Онлардан 1 вя 2 –ъи сцтунлар"},
      {24, Where::kHeader, 3, 0, "Kestria Республикасы Aли Мящкямясинин Ъинайят коллеэийасы"},
      {26, Where::kHeader, 1, 0, "\t Aпеллйасийа  инстансийасында"},
      {17, Where::kHeader, 5, 1, "FHN"},
      {26, Where::kHeader, 8, 1, "Рядд- шяхс"},
      {14, Where::kTitle, 0, 0, "Forma P. Ы БЮЛМЯ. 1-ъи ъядвял.   Ишлярин башланмасы, хитам едилмяси, иъраатын дай ... нязарят"},
      {18, Where::kTitle, 0, 0, "Forma P. 4-ъц ъядвял. Ямялиййат-ахтарыш фяалиййятиня прокурор нязаряти сащяси "},
      {23, Where::kTitle, 0, 0, "Forma P. 2-ъи ъядвял.   Апеллйасийа инстансийасы  мящкямясиндя бахыш  (арды )"},
      {37, Where::kCaption, 0, 0, "I BÖLMƏ.  5-ci cədvəlin ardı. Protestlərin əsasları "},
      {18, Where::kCaption, 0, 0, "I BÖLMƏ 6-cı cədvəl.  Əməliyyat-axtarış fəaliyyətinə prokuror nəzarəti "},
  };
  for (const TextCase& c : cases) {
    const ViewLayout& l = Layout(c.id);
    std::string actual;
    switch (c.where) {
      case Where::kRowTitle:
        // Guards the rowTitles index below. An ASSERT here ends the whole test, not just this
        // case.
        ASSERT_LE(c.column, static_cast<int>(l.rowTitles.size())) << "table " << c.id;
        // Row titles, headers (through Header) and titles are compared after ExpandPlaceNames.
        // Captions are compared as stored.
        actual = ExpandPlaceNames(l.rowTitles[static_cast<std::size_t>(c.column - 1)]);
        break;
      case Where::kHeader: actual = Header(l, c.column, c.row); break;
      case Where::kTitle: actual = ExpandPlaceNames(l.title); break;
      case Where::kCaption: actual = l.caption; break;
    }
    EXPECT_EQ(actual, c.text) << "table " << c.id << " at " << c.column << ", " << c.row;
  }
}

// The name of the seat that a heading or row title puts before the given tail.
std::string SeatBefore(std::string_view text, std::string_view prefix, std::string_view tail) {
  EXPECT_EQ(text.substr(0, prefix.size()), prefix) << text;
  text.remove_prefix(std::min(prefix.size(), text.size()));
  const std::size_t end = text.find(tail);
  // When tail is absent, find gives npos and substr keeps the rest of the text, so the failure
  // shows the whole remainder.
  EXPECT_NE(end, std::string_view::npos) << text;
  std::string seat(text.substr(0, end));
  while (!seat.empty() && seat.back() == ' ') seat.pop_back();
  return seat;
}

// The same city bears the same name in every heading and row title of tables 20 to 23;
// the capital and the six other seats are seven different names, the six written in the
// letters of the forms' font.
TEST(FormaPSections12Layouts, CourtSeatsAgree) {
  // The two endings that follow a seat name in the court headings.
  const std::string_view serious = " Aьыр Ъинайятляр Мящкямяси";
  const std::string_view appeal = " Aпеллйасийа Мящкямяси";
  // Indexes 4 to 9 of table 21's row titles are read below.
  ASSERT_EQ(Layout(21).rowTitles.size(), 11U);
  // Table 20, row 1: the capital, cities 1 to 4, the republic in columns 9, 11, ... 19.
  std::vector<std::string> seats;
  // Odd columns 9 to 19 give six seats. Column 19 puts " МР" before the serious-crimes ending.
  for (int column = 9; column <= 19; column += 2)
    seats.push_back(SeatBefore(Header(Layout(20), column, 1), "", column == 19 ? " МР" + std::string(serious)
                                                                                : std::string(serious)));
  EXPECT_EQ(seats[0], "Orvest");
  // Table 21, data rows 5 to 10 in the same order.
  for (int i = 0; i < 6; ++i) {
    const std::string prefix = std::to_string(i + 5) + ". Онлардан- ";
    EXPECT_EQ(SeatBefore(ExpandPlaceNames(Layout(21).rowTitles[static_cast<std::size_t>(i + 4)]), prefix,
                         i == 5 ? " МР" + std::string(serious) : std::string(serious)),
              seats[static_cast<std::size_t>(i)]);
  }
  // Data row 9 keeps a trailing tab. SeatBefore stops at the tail before it, so this separate
  // check keeps the tab.
  EXPECT_EQ(Layout(21).rowTitles[8].back(), '\t');
  // Tables 22 and 23, row 0: the capital, cities 5, 2, 3, 4, the republic's supreme court.
  std::vector<std::string> appealSeats;
  // Columns 3, 5, 7, 9 and 11 give five appeal seats, and column 13 adds a sixth with its own
  // ending.
  for (int column = 3; column <= 11; column += 2)
    appealSeats.push_back(SeatBefore(Header(Layout(22), column, 0), "", appeal));
  appealSeats.push_back(SeatBefore(Header(Layout(22), 13, 0), "", " МР Aли Мящкямяси"));
  EXPECT_EQ(appealSeats[0], "Orvest");
  // appealSeats[1] is not compared with seats. It is the one city that table 20 lacks, and it is
  // added to the distinct set below.
  EXPECT_EQ(appealSeats[2], seats[2]);
  EXPECT_EQ(appealSeats[3], seats[3]);
  EXPECT_EQ(appealSeats[4], seats[4]);
  EXPECT_EQ(appealSeats[5], seats[5]);
  // Table 23 repeats table 22's row-0 headings in odd columns 1 to 13.
  for (int column = 1; column <= 13; column += 2)
    EXPECT_EQ(Header(Layout(23), column, 0), Header(Layout(22), column, 0)) << "column " << column;

  // The six table 20 seats plus appealSeats[1] give seven names only if none of them repeats.
  std::set<std::string> distinct(seats.begin(), seats.end());
  distinct.insert(appealSeats[1]);
  EXPECT_EQ(distinct.size(), 7U);  // Orvest, cities 1 to 5, the republic
  for (const std::string& seat : distinct) {
    if (seat == "Orvest") continue;
    EXPECT_FALSE(seat.empty());
    // Every byte must be 0x80 or above, so no ASCII letter may stand in for a font letter. Orvest
    // is skipped because it is written in ASCII.
    EXPECT_TRUE(std::none_of(seat.begin(), seat.end(),
                             [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
        << seat << " is not written in the font's letters";
  }
}

// Tables 18 and 19 head their first unit column with the same directorate.
TEST(FormaPSections12Layouts, DirectorateHeading) {
  // Adjacent literals join into the words plus one trailing blank, so the heading must continue
  // past a blank.
  const std::string_view words = "Баш прокурор йанында" " ";
  const std::string heading = Header(Layout(18), 2, 1);
  EXPECT_EQ(heading.substr(0, words.size()), words);
  // Longer than the prefix, so the directorate's name follows the common words.
  EXPECT_GT(heading.size(), words.size());
  // Table 19's first unit heading must match table 18's byte for byte.
  EXPECT_EQ(Header(Layout(19), 2, 1), heading);
}

}  // namespace
}  // namespace tervalo
