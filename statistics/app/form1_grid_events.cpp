// The grid's own events: the hint of the cell under the mouse, picking cells into the
// selected-cell list shown in RichEdit2, emptying it with Button3, and the cells
// drawn in fuchsia bold.
#include "statistics/app/form1.h"
#include "workbench/gui/qt_text.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace tervalo {
namespace {
using wb::gui::FromUtf8;

constexpr std::string_view kButton3Caption = "Çıxış";


const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
const QColor kFuchsia(0xFF, 0x00, 0xFF);

// The form's Times New Roman, 13 pixels high, through its metric twin.
QFont ListFont(bool italic, bool bold) {
  QFont font("Liberation Serif");
  font.setPixelSize(13);
  font.setItalic(italic);
  font.setBold(bold);
  return font;
}

}  // namespace

void TForm1::WireGridEvents() {
  QWidget* surface = centralWidget();

  RichEdit2 = new QTextEdit(surface);
  RichEdit2->setObjectName("RichEdit2");
  RichEdit2->setGeometry(23, 127, 114, 361);
  RichEdit2->setFont(ListFont(true, false));
  QPalette listPalette = RichEdit2->palette();
  listPalette.setColor(QPalette::Base, kMoneyGreen);
  listPalette.setColor(QPalette::Text, QColor(Qt::blue));
  RichEdit2->setPalette(listPalette);
  RichEdit2->hide();

  Button3 = new QPushButton(FromUtf8(kButton3Caption), surface);
  Button3->setObjectName("Button3");
  Button3->setGeometry(36, 451, 85, 25);
  Button3->setFont(ListFont(false, true));
  Button3->hide();
  connect(Button3, &QPushButton::clicked, this, [this] { Run([this] { Button3Click(); }); });

  // Start-up: the list shows nothing.
  RichEdit2->clear();

  AdvStringGrid1->SetHintCallback([this](int column, int row) {
    std::string hint;
    Run([&] { hint = AdvStringGrid1MouseMove(column, row); });
    return FromUtf8(hint);
  });
  AdvStringGrid1->SetDoubleClickCallback([this](int column, int row) {
    Run([this, column, row] {
      hoverCell_ = {column, row};  // the mouse rests on the cell double-clicked
      AdvStringGrid1DblClick();
    });
  });
  AdvStringGrid1->SetStyleCallback([this](int column, int row) { return AdvStringGrid1GetCellColor(row, column); });
}

std::string TForm1::AdvStringGrid1MouseMove(int column, int row) {
  hoverCell_ = {column, row};
  return HoverHint(book().images().WorkingImage, state().CurrentTable, hoverCell_, state().RestrictedMode);
}

void TForm1::AdvStringGrid1DblClick() {
  const std::optional<std::string> line =
      PickHoverCell(selectedCellList_, state().CurrentTable, hoverCell_, state().RestrictedMode);
  if (!line) return;
  RichEdit2->append(FromUtf8(*line));
  RichEdit2->show();
  RichEdit2->raise();
  Button3->show();
  Button3->raise();
}

void TForm1::Button3Click() {
  RichEdit2->clear();
  selectedCellList_.Clear();
  RichEdit2->hide();
  Button3->hide();
}

std::optional<wb::gui::CellStyle> TForm1::AdvStringGrid1GetCellColor(int row, int column) const {
  if (!IsHighlightedCell(book_->state().CurrentTable, column, row)) return std::nullopt;
  return wb::gui::CellStyle{kFuchsia, QColor(), true};
}

}  // namespace tervalo
