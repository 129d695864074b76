// The cross-period rule blocks: the August, January and July cross-form rules, the August
// and monthly progression rules and the February opening-balance rules. Each block is run
// on a pair of reports that satisfies every rule it holds, every figure at its limit, and
// then on that pair with one figure moved just past the limit of one rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "statistics/check/rule_blocks.h"
#include "statistics/tests/rule_test_bench.h"
#include "workbench/core/error_log.h"

namespace tervalo::check {
namespace {

// Which report image a figure lives in, as At resolves it: T is the working image and C1 to C3 are
// the first to third comparison images. The case comments name the period C1 and C2 hold for a
// block.
enum class Image { T, C1, C2, C3 };
using enum Image;

// One figure to write: table t, column c, row r of an image, in the order the images' at() takes
// them, so {C1, 1, 4, 13, 34} puts 34 in table 1 column 4 row 13.
struct Cell {
  Image image;
  int t, c, r;
  double value;
};

// A side of a requirement is a sum of terms: one cell, or, with lastColumn, the sum of
// row r over columns c to lastColumn.
struct Term {
  // With lastColumn 0 the term is the single cell (t, c, r); otherwise ForCells expands it to one
  // cell per column, so {C3, 4, 1, 9, 8} is row 9 of table 4 over columns 1 to 8, eight cells.
  Image image;
  int t, c, r;
  int lastColumn = 0;
};

// How the left side must stand to the right: equal, at most, or at least. The failing-move test
// derives its moves from it: a lower right side breaks Eq and Le, and a higher one breaks Eq and
// Ge.
enum class Op { Eq, Le, Ge };

// A rule that compares two sides once, as its row of the rule table states it, and the
// numbers its line prints.
struct Comparison {
  // The number the block reports. ComparisonPair also uses it as the figure in the rule's cells,
  // and it must differ across all blocks for the count check of the failing-move test to hold.
  int rule;
  std::vector<Term> lhs;
  Op op;
  std::vector<Term> rhs;
  // What the recorder's Summary shows between the parentheses when this rule alone fires, e.g.
  // "10,1" for rule 13.
  std::string numbers;
};

// clang-format off
const std::vector<Comparison> kAugustComparisons = {
    {1, {{C3, 4, 1, 1}}, Op::Eq, {{C1, 1, 1, 1}}, "1,1"},
    {2, {{C3, 4, 2, 1}}, Op::Eq, {{C1, 1, 2, 1}}, "1,2"},
    {3, {{C3, 4, 3, 1}}, Op::Eq, {{C1, 1, 4, 1}}, "1,4"},
    {4, {{C3, 4, 4, 1}}, Op::Eq, {{C1, 1, 5, 1}}, "1,5"},
    {5, {{C3, 4, 5, 1}}, Op::Eq, {{C1, 1, 6, 1}}, "1,6"},
    {6, {{C3, 4, 6, 1}}, Op::Eq, {{C1, 1, 7, 1}}, "1,7"},
    {7, {{C3, 4, 7, 1}}, Op::Eq, {{C1, 1, 8, 1}}, "1,8"},
    {8, {{C3, 4, 8, 1}}, Op::Eq, {{C1, 1, 9, 1}}, "1,9"},
    {9, {{C3, 5, 1, 1}}, Op::Eq, {{C1, 1, 3, 1}}, "1,1"},
    {10, {{C3, 4, 1, 2}}, Op::Le, {{C1, 1, 1, 2}}, "2,1"},
    {11, {{C3, 4, 2, 2}}, Op::Le, {{C1, 1, 2, 2}}, "2,2"},
    {12, {{C3, 5, 2, 1}}, Op::Le, {{C1, 1, 3, 2}}, "1,2"},
    {13, {{C3, 4, 1, 10}}, Op::Le, {{C1, 1, 1, 3}}, "10,1"},
    {14, {{C3, 4, 2, 10}}, Op::Le, {{C1, 1, 2, 3}}, "10,2"},
    {15, {{C3, 4, 1, 11}}, Op::Le, {{C1, 1, 1, 4}}, "11,1"},
    {16, {{C3, 4, 2, 11}}, Op::Le, {{C1, 1, 2, 4}}, "11,2"},
    {17, {{C3, 4, 1, 17}}, Op::Le, {{C1, 1, 1, 5}}, "17,1"},
    {18, {{C3, 4, 2, 17}}, Op::Le, {{C1, 1, 2, 5}}, "17,2"},
    {19, {{C3, 4, 1, 20}, {C3, 4, 1, 22}}, Op::Le, {{C1, 1, 1, 7}}, "20,1"},
    {20, {{C3, 4, 2, 20}, {C3, 4, 2, 22}}, Op::Le, {{C1, 1, 2, 7}}, "20,2"},
    {21, {{C3, 5, 3, 1}}, Op::Le, {{C1, 1, 3, 7}}, "1,3"},
    {22, {{C3, 5, 4, 1}}, Op::Le, {{C1, 1, 3, 8}}, "1,4"},
    {23, {{C3, 4, 1, 25}}, Op::Le, {{C1, 1, 1, 11}}, "23,1"},
    {24, {{C3, 4, 2, 25}}, Op::Le, {{C1, 1, 2, 11}}, "23,2"},
    {25, {{C3, 5, 7, 1}}, Op::Le, {{C1, 1, 3, 11}}, "1,7"},
    {26, {{C3, 4, 1, 26}}, Op::Le, {{C1, 1, 1, 12}}, "24,1"},
    {27, {{C3, 4, 2, 26}}, Op::Le, {{C1, 1, 2, 12}}, "24,2"},
    {28, {{C3, 4, 1, 35}}, Op::Le, {{C1, 1, 1, 18}}, "33,1"},
    {29, {{C3, 4, 2, 35}}, Op::Le, {{C1, 1, 2, 18}}, "33,2"},
    {30, {{C3, 4, 1, 37}}, Op::Le, {{C1, 1, 1, 20}}, "35,1"},
    {31, {{C3, 4, 2, 37}}, Op::Le, {{C1, 1, 2, 20}}, "35,2"},
    {32, {{C3, 5, 5, 1}, {C3, 5, 6, 1}}, Op::Le, {{C1, 1, 3, 19}}, "1,5"},
    {33, {{C3, 4, 1, 30}}, Op::Le, {{C1, 1, 1, 17}}, "28,1"},
    {34, {{C3, 4, 2, 30}}, Op::Le, {{C1, 1, 2, 17}}, "28,2"},
    {35, {{C3, 4, 1, 28}}, Op::Le, {{C1, 1, 1, 16}}, "26,1"},
    {36, {{C3, 4, 2, 28}}, Op::Le, {{C1, 1, 2, 16}}, "26,2"},
    {37, {{C3, 4, 1, 39}}, Op::Le, {{C1, 1, 1, 22}}, "37,1"},
    {38, {{C3, 4, 2, 39}}, Op::Le, {{C1, 1, 2, 22}}, "37,2"},
    {39, {{C3, 4, 1, 38}}, Op::Le, {{C1, 1, 1, 21}}, "36,1"},
    {40, {{C3, 4, 2, 38}}, Op::Le, {{C1, 1, 2, 21}}, "36,2"},
    {41, {{C3, 4, 1, 40}}, Op::Le, {{C1, 1, 1, 23}}, "38,1"},
    {42, {{C3, 4, 2, 40}}, Op::Le, {{C1, 1, 2, 23}}, "38,2"},
    {43, {{C3, 4, 1, 41}}, Op::Le, {{C1, 1, 1, 24}}, "39,1"},
    {44, {{C3, 4, 2, 41}}, Op::Le, {{C1, 1, 2, 24}}, "39,2"},
    {45, {{C3, 4, 1, 42}, {C3, 4, 1, 43}}, Op::Le, {{C1, 1, 1, 25}}, "40,1"},
    {46, {{C3, 4, 2, 42}, {C3, 4, 2, 43}}, Op::Le, {{C1, 1, 2, 25}}, "40,2"},
    {47, {{C3, 4, 1, 57}}, Op::Le, {{C1, 1, 1, 30}}, "55,1"},
    {48, {{C3, 4, 2, 57}}, Op::Le, {{C1, 1, 2, 30}}, "55,2"},
    {49, {{C3, 9, 1, 1}}, Op::Le, {{C1, 1, 1, 28}}, "1,1"},
    {50, {{C3, 9, 4, 1}}, Op::Le, {{C1, 1, 2, 28}}, "1,4"},
    {51, {{C3, 9, 2, 1}, {C3, 9, 3, 1}}, Op::Le, {{C1, 1, 1, 29}}, "1,2"},
    {52, {{C3, 9, 5, 1}, {C3, 9, 6, 1}}, Op::Le, {{C1, 1, 2, 29}, {C1, 1, 3, 29}}, "1,5"},
    {53, {{C3, 4, 1, 9, 8}}, Op::Le, {{C1, 1, 10, 2}}, "9,1"},
    {54, {{C3, 4, 1, 21, 8}}, Op::Le, {{C1, 1, 10, 7}}, "21,1"},
    {55, {{C3, 4, 1, 18, 8}}, Op::Le, {{C1, 1, 10, 5}}, "18,1"},
    {56, {{C3, 4, 1, 13, 8}}, Op::Le, {{C1, 1, 10, 3}}, "13,1"},
    {57, {{C3, 4, 1, 27, 8}}, Op::Le, {{C1, 1, 10, 11}}, "25,1"},
    {58, {{C3, 4, 1, 29, 8}}, Op::Le, {{C1, 1, 10, 16}}, "27,1"},
    {59, {{C3, 4, 1, 31, 8}}, Op::Le, {{C1, 1, 10, 17}}, "29,1"},
    {60, {{C3, 4, 1, 36, 8}}, Op::Le, {{C1, 1, 10, 18}}, "34,1"},
    {61, {{C3, 4, 1, 19}}, Op::Le, {{C1, 1, 1, 6}}, "19,1"},
    {62, {{C3, 4, 2, 19}}, Op::Le, {{C1, 1, 2, 6}}, "19,2"},
};
// Rules 63 to 122, sixty comparisons; rules 123 and 124, the block's loop rules, take their
// figures from JanuaryLoopPair instead.
const std::vector<Comparison> kJanuaryComparisons = {
    {63, {{C3, 4, 1, 1}}, Op::Eq, {{C1, 1, 1, 1}}, "1,1"},
    {64, {{C3, 4, 2, 1}}, Op::Eq, {{C1, 1, 2, 1}}, "1,2"},
    {65, {{C3, 5, 1, 1}}, Op::Eq, {{C1, 1, 3, 1}}, "1,1"},
    {66, {{C3, 4, 1, 2}}, Op::Ge, {{C1, 1, 1, 2}}, "2,1"},
    {67, {{C3, 4, 2, 2}}, Op::Ge, {{C1, 1, 2, 2}}, "2,2"},
    {68, {{C3, 5, 2, 1}}, Op::Ge, {{C1, 1, 3, 2}}, "1,2"},
    {69, {{C3, 4, 1, 10}}, Op::Ge, {{C1, 1, 1, 3}}, "10,1"},
    {70, {{C3, 4, 2, 10}}, Op::Ge, {{C1, 1, 2, 3}}, "10,2"},
    {71, {{C3, 4, 1, 11}}, Op::Ge, {{C1, 1, 1, 4}}, "11,1"},
    {72, {{C3, 4, 2, 11}}, Op::Ge, {{C1, 1, 2, 4}}, "11,2"},
    {73, {{C3, 4, 1, 17}}, Op::Ge, {{C1, 1, 1, 5}}, "17,1"},
    {74, {{C3, 4, 1, 18, 8}}, Op::Ge, {{C1, 1, 10, 5}}, "18,1"},
    {75, {{C3, 4, 1, 20}, {C3, 4, 1, 22}}, Op::Ge, {{C1, 1, 1, 7}}, "20,1"},
    {76, {{C3, 4, 2, 20}, {C3, 4, 2, 22}}, Op::Ge, {{C1, 1, 2, 7}}, "20,2"},
    {77, {{C3, 5, 3, 1}}, Op::Ge, {{C1, 1, 3, 7}}, "1,3"},
    {78, {{C3, 5, 4, 1}}, Op::Ge, {{C1, 1, 3, 8}}, "1,4"},
    {79, {{C3, 4, 1, 25}}, Op::Ge, {{C1, 1, 1, 11}}, "23,1"},
    {80, {{C3, 4, 2, 25}}, Op::Ge, {{C1, 1, 2, 11}}, "23,2"},
    {81, {{C3, 4, 3, 25}}, Op::Ge, {{C1, 1, 4, 11}}, "23,3"},
    {82, {{C3, 4, 4, 25}}, Op::Ge, {{C1, 1, 5, 11}}, "23,4"},
    {83, {{C3, 4, 5, 25}}, Op::Ge, {{C1, 1, 6, 11}}, "23,5"},
    {84, {{C3, 4, 6, 25}}, Op::Ge, {{C1, 1, 7, 11}}, "23,6"},
    {85, {{C3, 4, 7, 25}}, Op::Ge, {{C1, 1, 8, 11}}, "23,7"},
    {86, {{C3, 4, 8, 25}}, Op::Ge, {{C1, 1, 9, 11}}, "23,8"},
    {87, {{C3, 5, 7, 1}}, Op::Ge, {{C1, 1, 3, 11}}, "1,7"},
    {88, {{C3, 4, 1, 26}}, Op::Ge, {{C1, 1, 1, 12}}, "24,1"},
    {89, {{C3, 4, 2, 26}}, Op::Ge, {{C1, 1, 2, 12}}, "24,2"},
    {90, {{C3, 4, 1, 35}}, Op::Ge, {{C1, 1, 1, 18}}, "33,1"},
    {91, {{C3, 4, 2, 35}}, Op::Ge, {{C1, 1, 2, 18}}, "33,2"},
    {92, {{C3, 4, 1, 37}}, Op::Ge, {{C1, 1, 1, 20}}, "35,1"},
    {93, {{C3, 4, 2, 37}}, Op::Ge, {{C1, 1, 2, 20}}, "35,2"},
    {94, {{C3, 5, 5, 1}, {C3, 5, 6, 1}}, Op::Ge, {{C1, 1, 3, 19}}, "1,5"},
    {95, {{C3, 4, 1, 30}}, Op::Ge, {{C1, 1, 1, 17}}, "28,1"},
    {96, {{C3, 4, 2, 30}}, Op::Ge, {{C1, 1, 2, 17}}, "28,2"},
    {97, {{C3, 4, 1, 28}}, Op::Ge, {{C1, 1, 1, 16}}, "26,1"},
    {98, {{C3, 4, 2, 28}}, Op::Ge, {{C1, 1, 2, 16}}, "26,2"},
    {99, {{C3, 4, 1, 39}}, Op::Ge, {{C1, 1, 1, 22}}, "37,1"},
    {100, {{C3, 4, 2, 39}}, Op::Ge, {{C1, 1, 2, 22}}, "37,2"},
    {101, {{C3, 4, 1, 38}}, Op::Ge, {{C1, 1, 1, 21}}, "36,1"},
    {102, {{C3, 4, 2, 38}}, Op::Ge, {{C1, 1, 2, 21}}, "36,2"},
    {103, {{C3, 4, 1, 40}}, Op::Ge, {{C1, 1, 1, 23}}, "38,1"},
    {104, {{C3, 4, 2, 40}}, Op::Ge, {{C1, 1, 2, 23}}, "38,2"},
    {105, {{C3, 4, 1, 41}}, Op::Ge, {{C1, 1, 1, 24}}, "39,1"},
    {106, {{C3, 4, 2, 41}}, Op::Ge, {{C1, 1, 2, 24}}, "39,2"},
    {107, {{C3, 4, 1, 42}, {C3, 4, 1, 43}}, Op::Ge, {{C1, 1, 1, 25}}, "40,1"},
    {108, {{C3, 4, 2, 42}, {C3, 4, 2, 43}}, Op::Ge, {{C1, 1, 2, 25}}, "40,2"},
    {109, {{C3, 4, 1, 57}}, Op::Ge, {{C1, 1, 1, 30}}, "55,1"},
    {110, {{C3, 4, 2, 57}}, Op::Ge, {{C1, 1, 2, 30}}, "55,2"},
    {111, {{C3, 9, 1, 1}}, Op::Ge, {{C1, 1, 1, 28}}, "1,1"},
    {112, {{C3, 9, 4, 1}}, Op::Ge, {{C1, 1, 2, 28}}, "1,4"},
    {113, {{C3, 9, 2, 1}, {C3, 9, 3, 1}}, Op::Ge, {{C1, 1, 1, 29}}, "1,2"},
    {114, {{C3, 9, 5, 1}, {C3, 9, 6, 1}}, Op::Ge, {{C1, 1, 2, 29}}, "1,5"},
    {115, {{C3, 4, 1, 9, 8}}, Op::Ge, {{C1, 1, 10, 2}}, "9,1"},
    {116, {{C3, 4, 1, 21, 8}}, Op::Ge, {{C1, 1, 10, 7}}, "21,1"},
    {117, {{C3, 4, 1, 13, 8}}, Op::Ge, {{C1, 1, 10, 3}}, "13,1"},
    {118, {{C3, 4, 1, 27, 8}}, Op::Ge, {{C1, 1, 10, 11}}, "25,1"},
    {119, {{C3, 4, 1, 29, 8}}, Op::Ge, {{C1, 1, 10, 16}}, "27,1"},
    {120, {{C3, 4, 1, 31, 8}}, Op::Ge, {{C1, 1, 10, 17}}, "29,1"},
    {121, {{C3, 4, 1, 19}}, Op::Ge, {{C1, 1, 1, 6}}, "19,1"},
    {122, {{C3, 4, 2, 19}}, Op::Ge, {{C1, 1, 2, 6}}, "19,2"},
};
// Rules 125 to 132 and 137 to 189, sixty-one comparisons; the numbers in between, 133 to 136, are
// the loop rules fed by JulyLoopPair. Rules 152, 153, 155 and 156 sum two table 4 rows on the
// left.
const std::vector<Comparison> kJulyComparisons = {
    {125, {{C3, 4, 1, 1}}, Op::Eq, {{C1, 1, 1, 1}}, "1,1"},
    {126, {{C3, 4, 2, 1}}, Op::Eq, {{C1, 1, 2, 1}}, "1,2"},
    {127, {{C3, 4, 3, 1}}, Op::Eq, {{C1, 1, 4, 1}}, "1,3"},
    {128, {{C3, 4, 4, 1}}, Op::Eq, {{C1, 1, 5, 1}}, "1,4"},
    {129, {{C3, 4, 5, 1}}, Op::Eq, {{C1, 1, 6, 1}}, "1,5"},
    {130, {{C3, 4, 6, 1}}, Op::Eq, {{C1, 1, 7, 1}}, "1,6"},
    {131, {{C3, 4, 7, 1}}, Op::Eq, {{C1, 1, 8, 1}}, "1,7"},
    {132, {{C3, 4, 8, 1}}, Op::Eq, {{C1, 1, 9, 1}}, "1,8"},
    {137, {{C3, 5, 1, 1}}, Op::Eq, {{C1, 1, 3, 1}}, "1,1"},
    {138, {{C3, 4, 1, 2}}, Op::Ge, {{C1, 1, 1, 2}}, "2,1"},
    {139, {{C3, 4, 2, 2}}, Op::Ge, {{C1, 1, 2, 2}}, "2,2"},
    {140, {{C3, 5, 2, 1}}, Op::Ge, {{C1, 1, 3, 2}}, "1,2"},
    {141, {{C3, 4, 1, 10}}, Op::Ge, {{C1, 1, 1, 3}}, "10,1"},
    {142, {{C3, 4, 2, 10}}, Op::Ge, {{C1, 1, 2, 3}}, "10,2"},
    {143, {{C3, 4, 1, 11}}, Op::Ge, {{C1, 1, 1, 4}}, "11,1"},
    {144, {{C3, 4, 2, 11}}, Op::Ge, {{C1, 1, 2, 4}}, "11,2"},
    {145, {{C3, 4, 1, 17}}, Op::Ge, {{C1, 1, 1, 5}}, "17,1"},
    {146, {{C3, 4, 1, 20}, {C3, 4, 1, 22}}, Op::Ge, {{C1, 1, 1, 7}}, "20,1"},
    {147, {{C3, 4, 2, 20}, {C3, 4, 2, 22}}, Op::Ge, {{C1, 1, 2, 7}}, "20,2"},
    {148, {{C3, 4, 1, 19}}, Op::Ge, {{C1, 1, 1, 6}}, "19,1"},
    {149, {{C3, 4, 2, 19}}, Op::Ge, {{C1, 1, 2, 6}}, "19,2"},
    {150, {{C3, 5, 3, 1}}, Op::Ge, {{C1, 1, 3, 7}}, "1,3"},
    {151, {{C3, 5, 4, 1}}, Op::Ge, {{C1, 1, 3, 8}}, "1,4"},
    {152, {{C3, 4, 1, 23}, {C3, 4, 1, 25}}, Op::Ge, {{C1, 1, 1, 11}}, "23,1"},
    {153, {{C3, 4, 2, 23}, {C3, 4, 2, 25}}, Op::Ge, {{C1, 1, 2, 11}}, "23,2"},
    {154, {{C3, 5, 7, 1}}, Op::Ge, {{C1, 1, 3, 11}}, "1,7"},
    {155, {{C3, 4, 1, 24}, {C3, 4, 1, 26}}, Op::Ge, {{C1, 1, 1, 12}}, "24,1"},
    {156, {{C3, 4, 2, 24}, {C3, 4, 2, 26}}, Op::Ge, {{C1, 1, 2, 12}}, "24,2"},
    {157, {{C3, 4, 1, 35}}, Op::Ge, {{C1, 1, 1, 18}}, "33,1"},
    {158, {{C3, 4, 2, 35}}, Op::Ge, {{C1, 1, 2, 18}}, "33,2"},
    {159, {{C3, 4, 1, 37}}, Op::Ge, {{C1, 1, 1, 20}}, "35,1"},
    {160, {{C3, 4, 2, 37}}, Op::Ge, {{C1, 1, 2, 20}}, "35,2"},
    {161, {{C3, 5, 5, 1}, {C3, 5, 6, 1}}, Op::Ge, {{C1, 1, 3, 19}}, "1,5"},
    {162, {{C3, 4, 1, 30}}, Op::Ge, {{C1, 1, 1, 17}}, "28,1"},
    {163, {{C3, 4, 2, 30}}, Op::Ge, {{C1, 1, 2, 17}}, "28,2"},
    {164, {{C3, 4, 1, 28}}, Op::Ge, {{C1, 1, 1, 16}}, "26,1"},
    {165, {{C3, 4, 2, 28}}, Op::Ge, {{C1, 1, 2, 16}}, "26,2"},
    {166, {{C3, 4, 1, 38}}, Op::Ge, {{C1, 1, 1, 21}}, "36,1"},
    {167, {{C3, 4, 2, 38}}, Op::Ge, {{C1, 1, 2, 21}}, "36,2"},
    {168, {{C3, 4, 1, 39}}, Op::Ge, {{C1, 1, 1, 22}}, "37,1"},
    {169, {{C3, 4, 2, 39}}, Op::Ge, {{C1, 1, 2, 22}}, "37,2"},
    {170, {{C3, 4, 1, 40}}, Op::Ge, {{C1, 1, 1, 23}}, "38,1"},
    {171, {{C3, 4, 2, 40}}, Op::Ge, {{C1, 1, 2, 23}}, "38,2"},
    {172, {{C3, 4, 1, 41}}, Op::Ge, {{C1, 1, 1, 24}}, "39,1"},
    {173, {{C3, 4, 2, 41}}, Op::Ge, {{C1, 1, 2, 24}}, "39,2"},
    {174, {{C3, 4, 1, 42}, {C3, 4, 1, 43}}, Op::Ge, {{C1, 1, 1, 25}}, "40,1"},
    {175, {{C3, 4, 2, 42}, {C3, 4, 2, 43}}, Op::Ge, {{C1, 1, 2, 25}}, "40,2"},
    {176, {{C3, 4, 1, 57}}, Op::Ge, {{C1, 1, 1, 30}}, "55,1"},
    {177, {{C3, 4, 2, 57}}, Op::Ge, {{C1, 1, 2, 30}}, "55,2"},
    {178, {{C3, 9, 1, 1}}, Op::Ge, {{C1, 1, 1, 28}}, "1,1"},
    {179, {{C3, 9, 4, 1}}, Op::Ge, {{C1, 1, 2, 28}}, "1,4"},
    {180, {{C3, 9, 2, 1}, {C3, 9, 3, 1}}, Op::Ge, {{C1, 1, 1, 29}}, "1,2"},
    {181, {{C3, 9, 5, 1}, {C3, 9, 6, 1}}, Op::Ge, {{C1, 1, 2, 29}}, "1,5"},
    {182, {{C3, 4, 1, 9, 8}}, Op::Ge, {{C1, 1, 10, 2}}, "9,1"},
    {183, {{C3, 4, 1, 21, 8}}, Op::Ge, {{C1, 1, 10, 7}}, "21,1"},
    {184, {{C3, 4, 1, 18, 8}}, Op::Ge, {{C1, 1, 10, 5}}, "18,1"},
    {185, {{C3, 4, 1, 13, 8}}, Op::Ge, {{C1, 1, 10, 3}}, "13,1"},
    {186, {{C3, 4, 1, 27, 8}}, Op::Ge, {{C1, 1, 10, 11}}, "25,1"},
    {187, {{C3, 4, 1, 29, 8}}, Op::Ge, {{C1, 1, 10, 16}}, "27,1"},
    {188, {{C3, 4, 1, 31, 8}}, Op::Ge, {{C1, 1, 10, 17}}, "29,1"},
    {189, {{C3, 4, 1, 36, 8}}, Op::Ge, {{C1, 1, 10, 18}}, "34,1"},
};
// Rules 196 to 205: each sets a table 4 row 44 cell (table 5 for rule 198) equal to table 1 row 1,
// and rule 205 sums columns 1 to 8 of row 45. All ten are in kGross1EM.
const std::vector<Comparison> kFebruaryComparisons = {
    {196, {{C3, 4, 1, 44}}, Op::Eq, {{C1, 1, 1, 1}}, "1,1"},
    {197, {{C3, 4, 2, 44}}, Op::Eq, {{C1, 1, 2, 1}}, "1,2"},
    {198, {{C3, 5, 9, 1}}, Op::Eq, {{C1, 1, 3, 1}}, "1,3"},
    {199, {{C3, 4, 3, 44}}, Op::Eq, {{C1, 1, 4, 1}}, "1,4"},
    {200, {{C3, 4, 4, 44}}, Op::Eq, {{C1, 1, 5, 1}}, "1,5"},
    {201, {{C3, 4, 5, 44}}, Op::Eq, {{C1, 1, 6, 1}}, "1,6"},
    {202, {{C3, 4, 6, 44}}, Op::Eq, {{C1, 1, 7, 1}}, "1,7"},
    {203, {{C3, 4, 7, 44}}, Op::Eq, {{C1, 1, 8, 1}}, "1,8"},
    {204, {{C3, 4, 8, 44}}, Op::Eq, {{C1, 1, 9, 1}}, "1,9"},
    {205, {{C3, 4, 1, 45, 8}}, Op::Eq, {{C1, 1, 10, 1}}, "1,10"},
};
// clang-format on

const std::set<int> kGross1EM = {133, 134, 135, 136, 191, 192, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205};
// The only rule ExpectLinesAndCounters treats as a warning; every other fired rule must be red.
constexpr int kWarning = 54;  // green

// ClearLog starts each run from these non-zero counts, and the expectations add the fired rules to
// them, so a block that reset the counters instead of adding to them would fail.
constexpr std::int32_t kGrossBefore = 7;  // what the check counted before the block
constexpr std::int32_t kForm1EMBefore = 3;
// Run writes it into every working element before each block runs.
constexpr double kWorkingFigure = 7;  // in every cell of the working image, which no rule reads

// The table 1 column that table 7's column c pairs with.
constexpr int kPairedColumn[] = {0, 1, 2, 4, 6, 5, 7, 8, 9};

// Calls f once per cell of the term, for columns term.c through lastColumn (only term.c when
// lastColumn is 0), each cell with value 0 for the caller to fill. ComparisonPair and the
// failing-move test both walk terms this way, so they agree on the order of cells.
void ForCells(const Term& term, auto&& f) {
  for (int c = term.c; c <= (term.lastColumn != 0 ? term.lastColumn : term.c); ++c)
    f(Cell{term.image, term.t, c, term.r, 0});
}

// The figures the loop rules of a block compare, each pair at its limit.
void JanuaryLoopPair(std::vector<Cell>& cells) {
  // Table 7 column c, rows 4 and 5, against table 1 rows 13 and 14 of its paired column. Each pair
  // is equal, which puts it at its limit, and the figure grows with c so each column's pair
  // differs. Table 1 columns 3 and 10 pair with no column and stay 0.
  for (int c = 1; c <= 8; ++c) {
    cells.push_back({C3, 7, c, 4, 30.0 + c});
    cells.push_back({C1, 1, kPairedColumn[c], 13, 30.0 + c});
    cells.push_back({C3, 7, c, 5, 40.0 + c});
    cells.push_back({C1, 1, kPairedColumn[c], 14, 40.0 + c});
  }
}

// Table 13 holds 3 in every compared cell and nothing in rows 1 and 5; table 42 holds 3
// in columns 4 to 9, 6 (two table 13 columns) in columns 1 and 2, and 99 where nothing is
// compared: row 1 and column 3 ("2-1").
void JulyLoopPair(std::vector<Cell>& cells) {
  // Per the cases, table 13 rows 2 to 4 meet table 42 rows 2 to 4, rows 6 to 14 meet rows 5 to 13,
  // and row 5 meets nothing.
  for (int c = 1; c <= 10; ++c)
    for (int r = 2; r <= 14; ++r)
      if (r != 5) cells.push_back({C3, 13, c, r, 3});
  // Table 42, columns 1 to 9 and rows 1 to 13 of C1. Each of columns 4 to 9 equals one table 13
  // column at 3, and columns 1 and 2 each equal the sum of two table 13 columns, 3 + 3 = 6.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 13; ++r) cells.push_back({C1, 42, c, r, r == 1 || c == 3 ? 99.0 : c <= 2 ? 6.0 : 3.0});
}

// The earlier report holds 5 everywhere; the current one keeps row 1 and grows in the
// compared rows, and is lower (0) where nothing is compared.
void AugustProgressionPair(std::vector<Cell>& cells) {
  // Table 1, columns 1 to 10 and rows 1 to 30. Row 1 is equal in both reports and every other row
  // rises from 5 to 6, except rows 26 and 27, which fall to 0 and would fire any rule that
  // compared them.
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 30; ++r) {
      cells.push_back({C2, 1, c, r, 5});
      cells.push_back({C1, 1, c, r, r == 1 ? 5.0 : r == 26 || r == 27 ? 0.0 : 6.0});
    }
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 13; ++r) {
      // Table 42 is equal in both reports, so every cell sits at its limit of not falling.
      cells.push_back({C2, 42, c, r, 5});
      cells.push_back({C1, 42, c, r, 5});
    }
}

void MonthlyProgressionPair(std::vector<Cell>& cells) {
  // Row 1 is equal, rows 2 to 8 rise from 5 to 6, and rows 9 to 30 fall to 0, so the pair passes
  // only if the block compares table 1 no further than row 8.
  for (int c = 1; c <= 10; ++c)
    for (int r = 1; r <= 30; ++r) {
      cells.push_back({C2, 1, c, r, 5});
      cells.push_back({C1, 1, c, r, r == 1 ? 5.0 : r <= 8 ? 6.0 : 0.0});
    }
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 13; ++r) {
      cells.push_back({C2, 42, c, r, 5});
      // Only columns 1 and 2 keep 5; every other column falls to 0, which passes only if no rule
      // compares it.
      cells.push_back({C1, 42, c, r, c <= 2 ? 5.0 : 0.0});
    }
}

// A rule block under test: a name for traces, the rule function handed to RuleBench::Run, the
// month it runs for by default, its comparison table (null for the progression blocks), and the
// function that adds its loop rules' figures (null when it has none).
struct Block {
  const char* name;
  void (*run)(RuleContext&);
  int month;
  const std::vector<Comparison>* comparisons;
  void (*loopPair)(std::vector<Cell>&);
};

const Block kAugustCrossForm{"August cross-form", AugustCrossFormRules, 8, &kAugustComparisons, nullptr};
const Block kJanuaryCrossForm{"January cross-form", JanuaryCrossFormRules, 1, &kJanuaryComparisons, JanuaryLoopPair};
const Block kJulyCrossForm{"July cross-form", JulyCrossFormRules, 7, &kJulyComparisons, JulyLoopPair};
const Block kAugustProgression{"August progression", AugustProgressionRules, 8, nullptr, AugustProgressionPair};
// Month 10 runs it outside January and February; the cases pass those two months explicitly.
const Block kMonthlyProgression{"monthly progression", MonthlyProgressionRules, 10, nullptr, MonthlyProgressionPair};
const Block kFebruaryOpeningBalance{"February opening balance", FebruaryOpeningBalanceRules, 2, &kFebruaryComparisons,
                                    nullptr};
// Every block, in the order the passing-pair and failing-move tests walk them.
const Block* const kBlocks[] = {&kAugustCrossForm,   &kJanuaryCrossForm,   &kJulyCrossForm,
                                &kAugustProgression, &kMonthlyProgression, &kFebruaryOpeningBalance};

// The pair of a block's comparisons: rule n's left cells hold n each, and its first right
// cell makes up what the other right cells (n each) leave of the left side's total.
std::vector<Cell> ComparisonPair(const std::vector<Comparison>& comparisons) {
  std::vector<Cell> cells;
  for (const Comparison& cmp : comparisons) {
    // The rule number is the figure. Rule 53 has eight left cells of 53, a total of 424, and one
    // right cell that ends at 53 + (424 - 53) = 424, so the sides are equal and the rule sits at
    // its limit whatever its operator.
    const double figure = cmp.rule;
    double total = 0;
    for (const Term& term : cmp.lhs)
      ForCells(term, [&](Cell cell) {
        cell.value = figure;
        total += figure;
        cells.push_back(cell);
      });
    // Index of the rule's first right cell; each comparison needs at least one right cell for the
    // adjustment below to have a cell to change.
    const std::size_t first = cells.size();
    for (const Term& term : cmp.rhs)
      ForCells(term, [&](Cell cell) {
        cell.value = figure;
        total -= figure;
        cells.push_back(cell);
      });
    // For rule 52, the two left cells give 104 and the two right cells of 52 take it back to 0, so
    // the first right cell stays 52 and the right side is 52 + 52 = 104.
    cells[first].value += total;
  }
  // Cells come out rule by rule in table order, left cells before right ones; the failing-move
  // test finds each rule's first right cell by counting through this order.
  return cells;
}

// Fixture over RuleBench, whose images, log and recorder the tests read; each Run rebuilds the
// images and clears the log before the block runs.
class CrossPeriodRulesTest : public ::testing::Test, protected RuleBench {
 protected:
  // The block's passing pair with the cells on top (fromZero: on all-zero comparison
  // images instead).
  void Run(const Block& block, const std::vector<Cell>& cells = {}, int month = 0, bool fromZero = false) {
    // All three comparison images start from zero, so only the pair and the case's cells hold
    // figures.
    images->ComparisonImage1.ZeroAll();
    images->ComparisonImage2.ZeroAll();
    images->ComparisonImage3.ZeroAll();
    for (std::size_t i = 0; i < TervaloImage::kElements; ++i) images->WorkingImage[i] = kWorkingFigure;
    // fromZero leaves the comparison images empty, which models two reports without any figures.
    if (!fromZero) SetPair(block);
    // The overlay comes after the pair, so a case cell overwrites the pair's figure at the same
    // place; that is how one figure is moved past its limit.
    for (const Cell& cell : cells) At(cell) = cell.value;
    // The log is cleared after the images are set, back to the before-counts that the counter
    // checks add to.
    ClearLog(kGrossBefore, kForm1EMBefore);
    // A month of 0 means the block's own month.
    RuleBench::Run(block.run, month != 0 ? month : block.month);
  }

  // Builds the block's passing pair, comparison cells first and then the loop pair's, and writes
  // it into the images.
  void SetPair(const Block& block) {
    std::vector<Cell> cells;
    if (block.comparisons != nullptr) cells = ComparisonPair(*block.comparisons);
    if (block.loopPair != nullptr) block.loopPair(cells);
    std::set<std::tuple<Image, int, int, int>> seen;
    for (const Cell& cell : cells) {
      // No figure serves two rules, so that moving one breaks one rule only.
      ASSERT_TRUE(seen.insert({cell.image, cell.t, cell.c, cell.r}).second)
          << block.name << " " << cell.t << "[" << cell.c << "," << cell.r << "]";
      At(cell) = cell.value;
    }
  }

  // A reference into the image the cell names, for reading or writing. C3 leaves the switch and
  // uses the third comparison image.
  double& At(const Cell& cell) {
    switch (cell.image) {
      case T:
        return images->WorkingImage.at(cell.t, cell.c, cell.r);
      case C1:
        return images->ComparisonImage1.at(cell.t, cell.c, cell.r);
      case C2:
        return images->ComparisonImage2.at(cell.t, cell.c, cell.r);
      case C3:
        break;
    }
    return images->ComparisonImage3.at(cell.t, cell.c, cell.r);
  }

  // Each fired rule wrote its line and a blank line, in its colour, and counted as its
  // kind says; nothing else reached the log.
  void ExpectLinesAndCounters() {
    // Exactly two log lines per fired rule, so a line logged without a recorded rule, or a
    // recorded rule without a line, fails here.
    ASSERT_EQ(log.Lines().size(), 2 * recorder.fired.size());
    std::int32_t gross = 0, form1EM = 0;
    for (std::size_t i = 0; i < recorder.fired.size(); ++i) {
      const FiredRule& f = recorder.fired[i];
      // Kind by rule number: 54 is the warning, the rules in kGross1EM are Gross1EM, and every
      // other rule is Gross.
      const Kind kind = f.rule == kWarning ? Warning : kGross1EM.contains(f.rule) ? Gross1EM : Gross;
      const LineColour colour = f.rule == kWarning ? Green : Red;
      EXPECT_EQ(f.kind, kind) << f.rule;
      EXPECT_EQ(log.Lines()[2 * i], (wb::ErrorLine{f.line, colour, false})) << f.rule;
      EXPECT_EQ(log.Lines()[2 * i + 1], (wb::ErrorLine{" ", colour, false})) << f.rule;
      // A warning raises no counter, Gross1EM raises both the gross and the 1EM count, and Gross
      // raises only the gross count.
      if (kind != Warning) ++gross;
      if (kind == Gross1EM) ++form1EM;
    }
    EXPECT_EQ(log.GrossErrorCount, kGrossBefore + gross);
    EXPECT_EQ(log.Form1EMErrorCount, kForm1EMBefore + form1EM);
    // The log's colour stays red even when only the green warning fired, as the warning test
    // checks too.
    EXPECT_EQ(log.Colour(), Red);
  }
};

// Each block's passing pair, and a pair of empty reports, fire nothing and leave the log and
// counters as ClearLog set them.
TEST_F(CrossPeriodRulesTest, PassingPairsGiveNoLine) {
  for (const Block* block : kBlocks) {
    SCOPED_TRACE(block->name);
    Run(*block);
    EXPECT_EQ(recorder.Summary(), "");
    ExpectLinesAndCounters();
    Run(*block, {}, 0, true);  // empty reports pass too
    EXPECT_EQ(recorder.Summary(), "");
    ExpectLinesAndCounters();
  }
  // The monthly progression in January and February.
  for (const int month : {1, 2}) {
    // The monthly pair passes in the two months the block treats apart as well.
    Run(kMonthlyProgression, {}, month);
    EXPECT_EQ(recorder.Summary(), "") << month;
  }
}

// Every comparison rule fails alone when its right-hand figure moves one past its limit
// (both ways for an equality), and prints its numbers.
TEST_F(CrossPeriodRulesTest, EachComparisonFailsAloneWithItsNumbers) {
  // Every rule number that fired. The final count shows that every comparison fired and that no
  // two comparisons share a number.
  std::set<int> seen;
  for (const Block* block : kBlocks) {
    if (block->comparisons == nullptr) continue;
    const std::vector<Cell> pair = ComparisonPair(*block->comparisons);
    std::size_t next = 0;  // the comparison's first cell in the pair
    for (const Comparison& cmp : *block->comparisons) {
      // Counting each side's cells the way ComparisonPair emits them keeps next in step with the
      // pair; rule 53, for instance, takes nine cells, eight left and one right.
      std::size_t lhsCells = 0, rhsCells = 0;
      for (const Term& term : cmp.lhs) ForCells(term, [&](const Cell&) { ++lhsCells; });
      for (const Term& term : cmp.rhs) ForCells(term, [&](const Cell&) { ++rhsCells; });
      // A copy of the first right cell, so only its value changes while its place stays the rule's
      // own.
      Cell moved = pair[next + lhsCells];  // the first right cell
      next += lhsCells + rhsCells;
      std::vector<double> failing;
      // Le and Eq break when the right side drops by one, and Ge and Eq when it rises by one. Rule
      // 13's right cell goes from 13 to 12, rule 66's from 66 to 67, and rule 1's both ways.
      if (cmp.op != Op::Ge) failing.push_back(moved.value - 1);
      if (cmp.op != Op::Le) failing.push_back(moved.value + 1);
      for (const double value : failing) {
        SCOPED_TRACE(std::string(block->name) + ", rule " + std::to_string(cmp.rule) + ", right side " +
                     std::to_string(value));
        moved.value = value;
        // Run rebuilds the whole pair and then overlays only this cell, so the block must report
        // exactly this rule, with nothing left over from earlier moves.
        Run(*block, {moved});
        EXPECT_EQ(recorder.Summary(), std::to_string(cmp.rule) + "(" + cmp.numbers + ")");
        ExpectLinesAndCounters();
        for (const int rule : recorder.Rules()) seen.insert(rule);
      }
    }
  }
  // 62 August, 60 January, 61 July and 10 February comparisons, all with distinct numbers.
  EXPECT_EQ(seen.size(), 62u + 60u + 61u + 10u);
}

// Each case moves one or more figures of the pair and expects the exact Summary. Its order shows
// that columns form the outer loop and rows the inner one, and where loop rules stand among the
// comparisons.
TEST_F(CrossPeriodRulesTest, LoopRulesFireForEachFailingIndex) {
  struct Case {
    const Block* block;
    std::vector<Cell> cells;  // on top of the block's passing pair
    std::string fired;        // RuleRecorder::Summary: rule(numbers and labels as printed)
    int month = 0;            // 0: the block's month
    bool fromZero = false;    // on empty comparison images instead of the pair
  };
  // Per the cases, rule 123 needs table 7 row 4 to be at least table 1 row 13 in the paired
  // column, and rule 124 the same for rows 5 and 14. The numbers print table 7's row and column,
  // then table 1's row label and column. The July rules need table 13 to be at least table 42.
  const Case cases[] = {
      // ---- January, rules 123 and 124: table 7 against table 1 rows 13 and 14 (labels
      // 11 and 12) of the paired column
      {&kJanuaryCrossForm, {{C1, 1, 4, 13, 34}}, "123(4,3,11,4)"},
      {&kJanuaryCrossForm, {{C3, 7, 3, 4, 32}}, "123(4,3,11,4)"},
      {&kJanuaryCrossForm, {{C1, 1, 6, 14, 45}}, "124(5,4,12,6)"},
      {&kJanuaryCrossForm, {{C1, 1, 5, 13, 36}}, "123(4,5,11,5)"},
      {&kJanuaryCrossForm, {{C1, 1, 9, 14, 49}}, "124(5,8,12,9)"},
      {&kJanuaryCrossForm, {{C3, 7, 8, 4, 37.5}}, "123(4,8,11,9)"},
      {&kJanuaryCrossForm, {{C1, 1, 1, 14, 42}, {C1, 1, 2, 13, 33}}, "124(5,1,12,1) 123(4,2,11,2)"},  // one loop
      {&kJanuaryCrossForm, {{C1, 1, 3, 13, 99}, {C1, 1, 10, 14, 99}}, ""},  // columns no body pairs with
      {&kJanuaryCrossForm, {{C1, 1, 1, 1, 0}, {C1, 1, 9, 14, 49}}, "63(1,1) 124(5,8,12,9)"},

      // ---- July, rules 133 to 136: table 13 against table 42 of the May report
      {&kJulyCrossForm, {{C1, 42, 4, 2, 4}}, "133(5,2,3,2)"},
      {&kJulyCrossForm, {{C3, 13, 10, 4, 2}}, "133(10,4,8,4)"},
      {&kJulyCrossForm, {{C1, 42, 4, 4, 4}}, "133(5,4,3,4)"},  // table 13 row 5 has no counterpart
      {&kJulyCrossForm, {{C3, 13, 5, 6, 2.5}}, "134(5,6,3,5)"},
      {&kJulyCrossForm, {{C1, 42, 9, 13, 4}}, "134(10,14,8,13)"},
      {&kJulyCrossForm, {{C3, 13, 2, 2, 2}}, "135(1,2,1,2)"},
      {&kJulyCrossForm, {{C1, 42, 2, 4, 7}}, "135(3,4,2,4)"},
      {&kJulyCrossForm, {{C3, 13, 1, 6, 2}}, "136(1,6,1,5)"},
      {&kJulyCrossForm, {{C3, 13, 4, 14, 2}}, "136(3,14,2,13)"},
      {&kJulyCrossForm, {{C1, 42, 5, 3, 4}, {C1, 42, 4, 4, 4}}, "133(5,4,3,4) 133(6,3,4,3)"},  // columns outermost
      {&kJulyCrossForm,
       {{C1, 42, 1, 13, 7}, {C1, 42, 9, 13, 4}, {C1, 42, 4, 2, 4}, {C1, 1, 3, 1, 0}, {C1, 1, 1, 1, 0}},
       "125(1,1) 133(5,2,3,2) 134(10,14,8,13) 136(1,14,1,13) 137(1,1)"},  // the table's order

      // ---- August progression, rules 190 to 192 (C1 = July, C2 = May)
      {&kAugustProgression, {{C1, 1, 10, 1, 4}}, "190(10,1) 191(10,1)"},  // lower row 1: two lines
      {&kAugustProgression, {{C1, 1, 10, 1, 6}}, "190(10,1)"},
      {&kAugustProgression, {{C1, 1, 1, 9, 4}}, "191(1,8-1)"},
      {&kAugustProgression, {{C1, 1, 2, 10, 4}}, "191(2,8-2)"},
      {&kAugustProgression, {{C1, 1, 3, 11, 4}}, "191(3,9)"},
      {&kAugustProgression, {{C1, 1, 10, 30, 4}}, "191(10,28)"},
      {&kAugustProgression, {{C1, 1, 2, 2, 4}, {C1, 1, 1, 5, 4}}, "191(1,5) 191(2,2)"},  // columns outermost
      {&kAugustProgression, {{C1, 42, 3, 1, 4}}, "192(2-1,1)"},
      {&kAugustProgression, {{C1, 42, 4, 5, 4}}, "192(3,5)"},
      {&kAugustProgression, {{C1, 42, 9, 13, 4}}, "192(8,13)"},
      {&kAugustProgression, {{C1, 1, 1, 1, 4}, {C1, 42, 1, 1, 4}}, "190(1,1) 191(1,1) 192(1,1)"},
      {&kAugustProgression, {{C2, 1, 1, 31, 5}, {C2, 42, 10, 1, 5}, {C2, 42, 1, 14, 5}}, ""},  // outside the tables
      {&kAugustProgression, {{C1, 1, 1, 1, 1}, {C1, 1, 5, 1, 2}, {C1, 1, 5, 3, 1}}, "190(1,1) 190(5,1)", 0, true},

      // ---- monthly progression, rules 193 to 195 (C1 = this month, C2 = the previous one)
      {&kMonthlyProgression, {{C1, 1, 10, 1, 6}}, "193(10,1)"},
      {&kMonthlyProgression, {{C1, 1, 10, 1, 6}}, "193(10,1)", 1},
      {&kMonthlyProgression, {{C1, 1, 10, 1, 6}}, "", 2},  // not in February
      {&kMonthlyProgression, {{C1, 1, 10, 1, 4}}, "193(10,1) 194(10,1)"},
      {&kMonthlyProgression, {{C1, 1, 10, 1, 4}}, "194(10,1)", 2},
      {&kMonthlyProgression, {{C1, 1, 10, 8, 4}}, "194(10,8)"},
      {&kMonthlyProgression, {{C1, 1, 2, 2, 4}, {C1, 1, 1, 5, 4}}, "194(1,5) 194(2,2)"},  // columns outermost
      {&kMonthlyProgression, {{C1, 42, 2, 13, 4}}, "195(2,13)"},
      {&kMonthlyProgression, {{C1, 42, 1, 1, 4}}, "195(1,1)"},
      {&kMonthlyProgression, {{C1, 1, 1, 1, 6}, {C1, 1, 1, 2, 4}, {C1, 42, 1, 1, 4}}, "193(1,1) 194(1,2) 195(1,1)"},
      {&kMonthlyProgression, {{C1, 1, 1, 1, 1}, {C1, 1, 5, 1, 2}, {C1, 1, 5, 3, 1}}, "193(1,1) 193(5,1)", 0, true},
      {&kMonthlyProgression, {{C1, 1, 1, 1, 1}, {C1, 1, 5, 1, 2}, {C1, 1, 5, 3, 1}}, "", 2, true},
  };
  // The loop rules, together with the comparison rules the cases reach on the way (63, 125 and
  // 137), must each fire at least once.
  std::set<int> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block->name) + ": " + c.fired + " month " + std::to_string(c.month));
    // Each case starts from its block's pair, or from empty images with fromZero, in its own month
    // when it gives one.
    Run(*c.block, c.cells, c.month, c.fromZero);
    EXPECT_EQ(recorder.Summary(), c.fired);
    ExpectLinesAndCounters();
    for (const int rule : recorder.Rules()) seen.insert(rule);
  }
  EXPECT_EQ(seen, (std::set<int>{63, 123, 124, 125, 133, 134, 135, 136, 137, 190, 191, 192, 193, 194, 195}));
}

TEST_F(CrossPeriodRulesTest, Gross1EMLinesRaiseBothCountersOthersOnlyTheGrossCount) {
  // In July, 125 and 137 are plain gross rules and 133 and 134 are in kGross1EM, so the counts
  // rise by four gross and two 1EM errors.
  Run(kJulyCrossForm, {{C1, 1, 1, 1, 0}, {C1, 42, 4, 2, 4}, {C1, 42, 9, 13, 4}, {C1, 1, 3, 1, 0}});
  EXPECT_EQ(recorder.Summary(), "125(1,1) 133(5,2,3,2) 134(10,14,8,13) 137(1,1)");
  EXPECT_EQ(log.GrossErrorCount, kGrossBefore + 4);
  EXPECT_EQ(log.Form1EMErrorCount, kForm1EMBefore + 2);

  // Both February rules are in kGross1EM, so each counter rises by two.
  Run(kFebruaryOpeningBalance, {{C1, 1, 1, 1, 0}, {C1, 1, 10, 1, 0}});
  EXPECT_EQ(recorder.Summary(), "196(1,1) 205(1,10)");
  EXPECT_EQ(log.GrossErrorCount, kGrossBefore + 2);
  EXPECT_EQ(log.Form1EMErrorCount, kForm1EMBefore + 2);

  // Rows 1 and 2 fire the plain gross rules 193 and 194, and table 42 columns 1 and 2 each fire
  // 195, which is in kGross1EM: four gross, two 1EM.
  Run(kMonthlyProgression, {{C1, 1, 1, 1, 6}, {C1, 1, 1, 2, 4}, {C1, 42, 1, 1, 4}, {C1, 42, 2, 1, 4}});
  EXPECT_EQ(log.GrossErrorCount, kGrossBefore + 4);
  EXPECT_EQ(log.Form1EMErrorCount, kForm1EMBefore + 2);

  // August rule 1 is plain gross, so the 1EM count keeps its before-value.
  Run(kAugustCrossForm, {{C1, 1, 1, 1, 0}});
  EXPECT_EQ(log.GrossErrorCount, kGrossBefore + 1);
  EXPECT_EQ(log.Form1EMErrorCount, kForm1EMBefore);
}

TEST_F(CrossPeriodRulesTest, TheWarningIsGreenAndLeavesGrossErrorCountAsItWas) {
  // Rule 54's right side, table 1 column 10 row 7, drops to 0, below its eight-cell left sum, and
  // the warning fires alone.
  Run(kAugustCrossForm, {{C1, 1, 10, 7, 0}});
  EXPECT_EQ(recorder.Summary(), "54(21,1)");
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].colour, Green);
  EXPECT_EQ(log.Lines()[1], (wb::ErrorLine{" ", Green, false}));
  EXPECT_EQ(log.GrossErrorCount, kGrossBefore);
  EXPECT_EQ(log.Form1EMErrorCount, kForm1EMBefore);
  EXPECT_EQ(log.Colour(), Red);

  // Between two gross lines it changes nothing either.
  Run(kAugustCrossForm, {{C1, 1, 10, 2, 0}, {C1, 1, 10, 7, 0}, {C1, 1, 10, 5, 0}});
  EXPECT_EQ(recorder.Summary(), "53(9,1) 54(21,1) 55(18,1)");
  EXPECT_EQ(log.GrossErrorCount, kGrossBefore + 2);
  ExpectLinesAndCounters();
}

// Each case fires one rule and compares its whole line byte for byte: the fixed text, the labels
// spliced in as the short separate literals, and the colour.
TEST_F(CrossPeriodRulesTest, LinesHoldTheTextsNumbersAndLabelsByteForByte) {
  struct Case {
    const Block* block;
    std::vector<Cell> cells;
    std::string line;
    // Red unless the case fires the warning.
    LineColour colour = Red;
  };
  const Case cases[] = {
      {&kAugustCrossForm,
       {{C1, 1, 1, 1, 0}},
       " 6 айлыг hesabatda -1Е ФОРМАСЫ, 1-ъи бюлмя 2-ъи ъядвял (Истинтаг ишиня даир) 1-ъи сятир, 1-ъи  сцтцн (Прокурорлуг сцтуну) - щазырки айда  1EM ФОРМАСЫ,  "
       "1"
       "-ъи сят. "
       "1"
       "-ъи сцтуна (Прокурорлуг сцтуну) бярабяр дейил!"},  // begins with a blank
      {&kAugustCrossForm,
       {{C1, 1, 1, 18, 0}},
       "6 айлыг щесабат 1-Е формасы, 1-ъи бюлмя 2-ъи ъядвял (Истинтаг ишиня даир) "
       "33"
       "-ъу сят. "
       "1"
       "-ъи сцтун,  щазырки айда   1-ЕМ формасы 16-ъы сятир 1-ъи сцтцндан бюйцк бярабяр олмалыдыр!"},
      {&kAugustCrossForm,
       {{C1, 1, 10, 7, 0}},
       "6 айлыг щесабат 1-Е формасы, 1-ъи бюлмя 2-ъи ъядвял (Истинтаг ишиня даир) "
       "21"
       "-ъи сят. "
       "1"
       "+2+3+4+5+6+7+8-ъи сцтун,  щазырки айда  1-EМ щесабатында  7-ъи сятир 10-ъу сцтундан бюйцкцр!- Йохлайын бу бязян сящв дейил !!",
       Green},
      {&kJanuaryCrossForm,
       {{C1, 1, 4, 13, 34}},
       "Иллик щесабат 1-Е формасы, 2-ъи бюлмя 2-ъи ъядвял   (..хитамын ясаслары.... ) "
       "4"
       "-ъц  сят.  "
       "3"
       "  сцт.,  11 айлыг  1-ЕМ формасы  "
       "11"
       "-ъи  сят. "
       "4"
       " сцтуна бюйцк бярабяр олмалыдыр!"},
      {&kJanuaryCrossForm,
       {{C1, 1, 10, 5, 1000}},
       "Иллик щесабатда 1-Е формасы, 1-ъи бюлмя 2-ъи ъядвял (Истинтаг ишиня даир) "
       "18"
       "-ъи сят. "
       "1"
       "+2+3+..8-ъи сцтун, 11 айлыг  1-ЕМ формасы 5-ъи сятир 10-ъu сцтцна бюйцк бярабяр олмалыдыр!"},
      {&kJulyCrossForm,
       {{C1, 42, 4, 2, 4}},
       "1-Е формасы, 2-ъи бюлмя 7-ъи ъядвял (Зийан-юдямя) "
       "5"
       "-ъу сцт. "
       "2"
       "-ъи сят,  5 айлыг 1-EM ФОРМАСЫ  2-ъи бюлмя, (Зийан-юдямя)  "
       "3"
       "-ъи  сцт. "
       "2"
       " сят.  бюйцк бярабяр олмалыдыр!"},
      {&kJulyCrossForm,
       {{C1, 42, 2, 13, 7}},
       "1-Е формасы, 2-ъи бюлмя 7-ъи ъядвял (Зийан-юдямя) "
       "3"
       "-ъу сцт.++,  "
       "14"
       "-ъи сят,  5 айлыг 1-EM ФОРМАСЫ  2-ъи бюлмя, (Зийан-юдямя)  "
       "2"
       "-ъи  сцт. "
       "13"
       " сят.  бюйцк бярабяр олмалыдыр!"},
      {&kJulyCrossForm,
       {{C1, 1, 1, 11, 1000}},
       "6 айлыг щесабатда 1-Е формасы, 1-ъи бюлмя 2-ъи ъядвял (Истинтаг ишиня даир) "
       "23"
       "-ъц сят. +22-1 "
       "1"
       "-ъи сцтун,  5 айлыг  1-ЕМ формасы 9-ъу сятир 1-ъи сцтцна бюйцк бярабяр олмалыдыр!"},
      {&kAugustProgression,
       {{C1, 1, 1, 9, 4}},
       "1EM ФОРМАСЫ,  "
       "1"
       " сцт. "
       "8-1"
       " сятир, кечян айлардакы щесабатла мцгайяисядя  азалыб"},
      {&kAugustProgression,
       {{C1, 42, 3, 1, 4}},
       "1EM ФОРМАСЫ, ( Зийан- юдямя)  "
       "2-1"
       " сцт. "
       "1"
       " сятир, кечян айлардакы щесабатла мцгайяисядя  азалыб"},
      {&kMonthlyProgression,
       {{C1, 1, 10, 8, 4}},
       "1EM ФОРМАСЫ,  "
       "10"
       " сцт. "
       "8"
       " сятир, кечян айлардакы щесабатла мцгайяисядя  азалыб. Айлыг щесабятлар артан йекунла эедир"},
      {&kFebruaryOpeningBalance,
       {{C1, 1, 10, 1, 0}},
       "1EM ФОРМАСЫ,  "
       "1"
       "-ъи сят. "
       "10"
       "-ъц сцтун, (Йеткинлик йашна чатмайанлар сцтуну),  иллик щесабатда 1Е ФОРМАСЫ, 1-ъи бюлмя 2-ъи ъядвял (Истинтаг ишиня даир) 43-ъы сятир, 1+2+3+4+5+6+7+8-ъи  сцтцна (Йеткинлик йашына чатмайанлар) бярабяр дейил!"},
  };
  // Exactly one rule fires per case: its line, then the single-space line in the same colour.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Run(*c.block, c.cells);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], (wb::ErrorLine{c.line, c.colour, false}));
    EXPECT_EQ(log.Lines()[1], (wb::ErrorLine{" ", c.colour, false}));
  }
}

// The Latin letters among the Cyrillic ones ("10-ъu", "1-EМ") stay Latin in the file.
TEST_F(CrossPeriodRulesTest, TheErrorListFileKeepsLatinLettersInWindows1251) {
  // The file bytes are the log lines in Windows-1251, each ended by CR LF, the single-space line
  // included; the case fires rule 74.
  Run(kJanuaryCrossForm, {{C1, 1, 10, 5, 1000}});
  EXPECT_EQ(
      wb::ErrorListFileBytes(log),
      std::string(
          "\xc8\xeb\xeb\xe8\xea \xf9\xe5\xf1\xe0\xe1\xe0\xf2\xe4\xe0 1-\xc5 \xf4\xee\xf0\xec\xe0\xf1\xfb, 1-\xfa\xe8 \xe1\xfe\xeb\xec\xff 2-\xfa\xe8 \xfa\xff\xe4\xe2\xff\xeb (\xc8\xf1\xf2\xe8\xed\xf2\xe0\xe3 \xe8\xf8\xe8\xed\xff \xe4\xe0\xe8\xf0) 18-\xfa\xe8 \xf1\xff\xf2. 1+2+3+..8-\xfa\xe8 \xf1\xf6\xf2\xf3\xed, 11 \xe0\xe9\xeb\xfb\xe3  1-\xc5\xcc \xf4\xee\xf0\xec\xe0\xf1\xfb 5-\xfa\xe8 \xf1\xff\xf2\xe8\xf0 10-\xfau \xf1\xf6\xf2\xf6\xed\xe0 \xe1\xfe\xe9\xf6\xea \xe1\xff\xf0\xe0\xe1\xff\xf0 \xee\xeb\xec\xe0\xeb\xfb\xe4\xfb\xf0!"
          "\r\n \r\n"));
  // Run clears the log first, so this file holds only the line of rule 115, whose right side rises
  // to 1000.
  Run(kJanuaryCrossForm, {{C1, 1, 10, 2, 1000}});
  EXPECT_EQ(
      wb::ErrorListFileBytes(log),
      std::string(
          "\xc8\xeb\xeb\xe8\xea \xf9\xe5\xf1\xe0\xe1\xe0\xf2 1-\xc5 \xf4\xee\xf0\xec\xe0\xf1\xfb, 1-\xfa\xe8 \xe1\xfe\xeb\xec\xff 2-\xfa\xe8 \xfa\xff\xe4\xe2\xff\xeb (\xc8\xf1\xf2\xe8\xed\xf2\xe0\xe3 \xe8\xf8\xe8\xed\xff \xe4\xe0\xe8\xf0) 9-\xfa\xf3 \xf1\xff\xf2. 1+2+3+4+5+6+7+8-\xfa\xe8 \xf1\xf6\xf2\xf3\xed,  11 \xe0\xe9\xeb\xfb\xe3 1-E\xcc \xf9\xe5\xf1\xe0\xe1\xe0\xf2\xfb\xed\xe4\xe0  2-\xfa\xe8 \xf1\xff\xf2\xe8\xf0 10-\xfa\xf3 \xf1\xf6\xf2\xf6\xe4\xe0\xed \xe1\xfe\xe9\xf6\xea \xe1\xff\xf0\xe0\xe1\xff\xf0 \xee\xeb\xec\xe0\xeb\xfb\xe4\xfb\xf0!"
          "\r\n \r\n"));
}

// The labels the lines print: table 1's rows and table 42's columns.
TEST(CrossPeriodLabels, AreThoseOfTheTableViews) {
  // Rows 1 to 8 keep their numbers, rows 9 and 10 are "8-1" and "8-2", and later rows drop by two,
  // so row 13 is 11 and row 30 is 28. This RowLabel is called with the table number.
  for (int r = 1; r <= 30; ++r) {
    const std::string expected = r <= 8 ? std::to_string(r) : r == 9 ? "8-1" : r == 10 ? "8-2" : std::to_string(r - 2);
    EXPECT_EQ(RowLabel(1, r).text, expected) << r;
  }
  // Columns 1 and 2 keep their numbers, column 3 is "2-1", and later columns drop by one, so
  // column 9 is 8.
  for (int c = 1; c <= 9; ++c) {
    const std::string expected = c <= 2 ? std::to_string(c) : c == 3 ? "2-1" : std::to_string(c - 1);
    EXPECT_EQ(ColumnLabel(42, c).text, expected) << c;
  }
}

}  // namespace
}  // namespace tervalo::check
