#pragma once
// The two print layouts of the complaint forms as the main window lays them out:
// form 1 on an A4 landscape page (QuickRep2), form 2 on an A4 portrait page
// (QuickRep1). Each page carries its blank form drawn from the form's own geometry and
// texts, the unit's name and the grids of figures over the form's boxes.
#include <string>
#include <string_view>

#include "complaints/model/state.h"
#include "workbench/gui/print_page.h"

namespace brannoc {

// The grids' sizes in cells.
inline constexpr int kForm1GridColumns = 14;
inline constexpr int kForm1GridRows = 8;
inline constexpr int kForm2GridColumns = 7;
inline constexpr int kForm2GridRows = 25;
inline constexpr int kForm2OneFigureRows = 20;  // form 2's data rows 26..45, column 7 only
inline constexpr int kMemoCount = 14;
// The memo lines the print command empties, from line 0 on.
inline constexpr int kMemoLines = 18;

// Form 1: QRImage2, QRLabel2, QRPGrid1 and the memo fields QQ1..QQ14 with their
// design-time lines.
wb::gui::PrintPage MakeForm1Page();
// Form 2: QRImage1, QRLabel1, QRPGrid2 and QRPGrid3.
wb::gui::PrintPage MakeForm2Page();

// The name of memo field k = 1..14.
std::string MemoName(int k);
// Empties lines first..last of a memo field's text (lines separated by "\n"; missing
// lines are added empty).
void EmptyMemoLines(wb::gui::PrintLabel& memo, int first, int last);

// Fills the figure grids from the image: form 1's QRPGrid1 cell (c - 1, r - 1) :=
// cell (1, c, r); form 2's QRPGrid2 cell (c - 1, r - 1) := cell (2, c, r) and QRPGrid3
// cell (0, k - 1) := cell (2, 7, 25 + k). Zero is the empty text, other figures plain
// decimal.
void FillForm1Grid(wb::gui::PrintPage& page, const BrannocImage& image);
void FillForm2Grids(wb::gui::PrintPage& page, const BrannocImage& image);

}  // namespace brannoc
