#pragma once
// The two printed pages of Forma 1-EM as their forms lay them out: page 1 (table 1)
// on the main window, page 2 (table 42) on the print form TForm2. Each page carries
// the blank form drawn from the same geometry and the tables' own texts.
#include <string_view>

#include "statistics/model/state.h"
#include "workbench/core/cell_number.h"
#include "workbench/gui/print_page.h"

namespace tervalo {

// The organisation's web site, printed at the foot of page 1.
inline constexpr std::string_view kOrganisationWebSite = "www.prokurorluq.example";

// The tables the pages' grids print and the grids' sizes in cells.
inline constexpr int kPage1Table = 1;
inline constexpr int kPage1Columns = 10;
inline constexpr int kPage1Rows = 30;
inline constexpr int kPage2Table = 42;
inline constexpr int kPage2Columns = 9;
inline constexpr int kPage2Rows = 13;

// Page 1: QRImage1, QRLabel1, 2, 5..10 and QRPGrid1, the labels in their form captions.
wb::gui::PrintPage MakeForma1EMPage1();
// Page 2: QRImage1, QRLabel1..8 and QRPGrid1, the labels in their form captions.
wb::gui::PrintPage MakeForma1EMPage2();

// Puts columns 1..ColumnCount, rows 1..RowCount of a table of the image into the
// grid's cells (column c, row r into cell c - 1, r - 1) as the report grid shows
// them: zero as the empty text, other figures in the user's number format.
void FillPrintGrid(wb::gui::PrintGrid& grid, const TervaloImage& image, int table, wb::NumberFormat format);

}  // namespace tervalo
