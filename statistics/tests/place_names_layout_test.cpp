// The organisation's place names: one table, used by every layout text that names a
// place, and expanded wherever a view writes a text.
#include "statistics/tables/place_names.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/model/profile.h"
#include "statistics/tables/all_tables.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/cp1251.h"

namespace tervalo {
namespace {

std::string_view Name(std::string_view token) {
  for (const PlaceName& place : PlaceNames())
    if (place.token == token) return place.name;
  ADD_FAILURE() << "no place name for " << token;
  return {};
}

// Every stored text of a layout that a view writes: title, corner, header texts, row titles.
std::vector<std::string_view> StoredTexts(const ViewLayout& layout) {
  std::vector<std::string_view> texts = {layout.title, layout.corner};
  for (const HeaderText& h : layout.headers) texts.push_back(h.text);
  for (std::string_view title : layout.rowTitles) texts.push_back(title);
  return texts;
}

TEST(PlaceNames, TheTableHoldsSevenDistinctNamesThatFitTheTexts) {
  const std::vector<std::string_view> tokens = {"{city1}", "{city2}",    "{city3}",      "{city4}",
                                                "{city5}", "{republic}", "{directorate}"};
  ASSERT_EQ(PlaceNames().size(), tokens.size());
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const PlaceName& place = PlaceNames()[i];
    SCOPED_TRACE(std::string(place.token));
    EXPECT_EQ(place.token, tokens[i]);
    EXPECT_TRUE(names.insert(place.name).second) << "name used twice";
    ASSERT_FALSE(place.name.empty());
    // A name neither adds blanks or tabs to a text nor leaves a brace in it ...
    EXPECT_NE(place.name.front(), ' ');
    EXPECT_NE(place.name.back(), ' ');
    EXPECT_EQ(place.name.find_first_of("\t{}"), std::string_view::npos);
    // ... and is written in the code page's letters, as the forms' font draws them.
    const std::string bytes = wb::cp1251::Encode(place.name);
    EXPECT_EQ(bytes.find('?'), std::string::npos);
    for (const char b : bytes) EXPECT_GE(static_cast<unsigned char>(b), 0xC0) << place.name;
  }
}

TEST(PlaceNames, ExpandReplacesKnownTokensOnly) {
  const std::string city1(Name("{city1}"));
  const std::string republic(Name("{republic}"));
  const std::string directorate(Name("{directorate}"));
  const struct {
    std::string_view text;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"Orvest Aпеллйасийа Мящкямяси ", "Orvest Aпеллйасийа Мящкямяси "},
      {"{city1} Aьыр Ъинайятляр Мящкямяси  ", city1 + " Aьыр Ъинайятляр Мящкямяси  "},
      {"9. Онлардан- {city1}\t", "9. Онлардан- " + city1 + "\t"},
      {"{republic}{city1}", republic + city1},
      {"{city1} {city1}", city1 + " " + city1},
      {"Баш прокурор йанында {directorate}", "Баш прокурор йанында " + directorate},
      {"{city6} {city} {CITY1} { city1} {", "{city6} {city} {CITY1} { city1} {"},
      {"{{city1}}", "{" + city1 + "}"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandPlaceNames(c.text), c.expected) << c.text;
}

// The names stand only in the table: a text names a place by its token, every token is
// known, and every entry of the table is used by the tables that name places.
TEST(PlaceNames, LayoutTextsNamePlacesOnlyByToken) {
  std::map<std::string_view, std::set<int>> usedBy;
  for (const ViewLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->table));
    for (std::string_view text : StoredTexts(*layout)) {
      for (const PlaceName& place : PlaceNames()) {
        EXPECT_EQ(text.find(place.name), std::string_view::npos) << "spells " << place.name << ": " << text;
        if (text.find(place.token) != std::string_view::npos) usedBy[place.token].insert(layout->table);
      }
      const std::string shown = ExpandPlaceNames(text);
      EXPECT_EQ(shown.find_first_of("{}"), std::string::npos) << "unknown token in " << text;
    }
    EXPECT_EQ(layout->caption.find('{'), std::string_view::npos);
  }
  const std::set<int> courtTables = {20, 21, 22, 23, 35};
  EXPECT_EQ(usedBy["{city1}"], (std::set<int>{20, 21}));  // a serious-crimes court only
  EXPECT_EQ(usedBy["{city5}"], (std::set<int>{22, 23, 35}));  // an appeal court only
  for (std::string_view token : {"{city2}", "{city3}", "{city4}", "{republic}"})
    EXPECT_EQ(usedBy[token], courtTables) << token;
  EXPECT_EQ(usedBy["{directorate}"], (std::set<int>{18, 19}));
}

class RecordingSurroundings : public wb::ViewSurroundings {
 public:
  void MarkDefault(std::string_view) override {}
  void SetTitle(std::string_view t) override { title = t; }
  std::string title;
};

// What the view writes into the grid and the title label is the expanded text.
TEST(PlaceNames, TheViewWritesTheNames) {
  testing_fakes::TempFolder dir;
  wb::PlainGrid grid;
  testing_fakes::FakeBeeper beeper;
  ReportBook book(dir.path(), grid, beeper, wb::NumberFormat{'.'});
  RecordingSurroundings surroundings;
  for (const ViewLayout* layout : AllTableLayouts()) {
    SCOPED_TRACE("table " + std::to_string(layout->table));
    wb::RunView(book, *layout, surroundings);
    EXPECT_EQ(surroundings.title, ExpandPlaceNames(layout->title));
    EXPECT_EQ(grid.Text(0, 0), ExpandPlaceNames(layout->corner));
    for (const HeaderText& h : layout->headers)
      EXPECT_EQ(grid.Text(h.column, h.row), ExpandPlaceNames(h.text)) << "header " << h.column << "," << h.row;
    for (std::size_t i = 0; i < layout->rowTitles.size(); ++i)
      EXPECT_EQ(grid.Text(0, static_cast<int>(i) + 3), ExpandPlaceNames(layout->rowTitles[i])) << "data row " << i + 1;
  }
  wb::RunView(book, *FindViewLayout(22), surroundings);
  EXPECT_EQ(grid.Text(5, 0), std::string(Name("{city5}")) + " Aпеллйасийа Мящкямяси ");
  wb::RunView(book, *FindViewLayout(19), surroundings);
  EXPECT_EQ(grid.Text(2, 1), "Баш прокурор йанында " + std::string(Name("{directorate}")));
}

}  // namespace
}  // namespace tervalo
