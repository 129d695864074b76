#pragma once
// The extracts part of the main window: the selected-cell list with RichEdit2 and
// Button3, the cell under the mouse, and the opener of documents and addresses. The
// tests reach them through TForm1::extracting().
#include <QPushButton>
#include <QTextEdit>

#include "complaints/app/form1.h"
#include "workbench/core/document_opener.h"
#include "workbench/core/selected_cells.h"
#include "workbench/gui/document_opener.h"

namespace brannoc {

struct TForm1::Extracting {
  QTextEdit* RichEdit2 = nullptr;  // the picked cells, a line each; hidden while none
  QPushButton* Button3 = nullptr;  // "Çıxış": empties the picked cells
  wb::HoverCell HoverCell{0, 0};   // the grid cell of the last mouse move
  wb::SelectedCellList SelectedCellList;

  // Where the blank-form addresses are opened; null: the desktop (xdg-open).
  wb::DocumentOpener* opener = nullptr;
  wb::DocumentOpener& Opener() { return opener != nullptr ? *opener : ownOpener; }
  wb::gui::XdgDocumentOpener ownOpener;
};

}  // namespace brannoc
