// The selected-cell list (RichEdit2, Button3, the grid's double-click), the form
// export N3, the special extract Xsusixar1 and the blank-form documents
// Brannocforialarnnkompteryklnmsi1.
#include "complaints/app/form1_extracts.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <string>

#include "complaints/app/form1_output_texts.h"
#include "complaints/app/form1_update.h"
#include "complaints/model/extracts.h"
#include "workbench/core/settings.h"
#include "workbench/gui/qt_text.h"

namespace brannoc {
namespace {
using wb::gui::FromUtf8;


const QColor kCream(0xFF, 0xFB, 0xF0);

// The list's font: Times New Roman, 13 pixels high, italic, through its metric twin.
QFont ListFont() {
  QFont font("Liberation Serif");
  font.setPixelSize(13);
  font.setItalic(true);
  return font;
}

}  // namespace

void TForm1::WireExtracts() {
  extracting_ = std::make_unique<Extracting>();
  Extracting& x = *extracting_;
  QWidget* surface = centralWidget();

  x.RichEdit2 = new QTextEdit(surface);
  x.RichEdit2->setObjectName("RichEdit2");
  x.RichEdit2->setGeometry(16, 132, 158, 361);
  x.RichEdit2->setFont(ListFont());
  QPalette listPalette = x.RichEdit2->palette();
  listPalette.setColor(QPalette::Base, kCream);
  listPalette.setColor(QPalette::Text, QColor(Qt::blue));
  x.RichEdit2->setPalette(listPalette);
  x.RichEdit2->hide();

  x.Button3 = new QPushButton(FromUtf8(kButton3Caption), surface);
  x.Button3->setObjectName("Button3");
  x.Button3->setGeometry(36, 443, 105, 25);
  x.Button3->hide();
  connect(x.Button3, &QPushButton::clicked, this, [this] { Run([this] { Button3Click(); }); });

  // The grid shows no hint of its own: the cell under the mouse is only kept.
  AdvStringGrid1->SetHintCallback([this](int column, int row) {
    Run([this, column, row] { AdvStringGrid1MouseMove(column, row); });
    return QString();
  });
  AdvStringGrid1->SetDoubleClickCallback([this](int column, int row) {
    Run([this, column, row] {
      AdvStringGrid1MouseMove(column, row);  // the mouse rests on the cell double-clicked
      AdvStringGrid1DblClick();
    });
  });

  MainMenu1->SetHandler("N3", [this] { N3Click(); });
  MainMenu1->SetHandler("Xsusixar1", [this] { Xsusixar1Click(); });
  MainMenu1->SetHandler("Brannocforialarnnkompteryklnmsi1", [this] { Brannocforialarnnkompteryklnmsi1Click(); });
}

void TForm1::AdvStringGrid1MouseMove(int column, int row) { extracting().HoverCell = {column, row}; }

void TForm1::AdvStringGrid1DblClick() {
  Extracting& x = extracting();
  const std::optional<std::string> line = wb::PickHoverCell(x.SelectedCellList, kPickableShape, state().CurrentTable,
                                                            x.HoverCell, state().RestrictedMode);
  if (!line) return;
  x.RichEdit2->append(FromUtf8(*line));
  x.RichEdit2->show();
  x.RichEdit2->raise();
  x.Button3->show();
  x.Button3->raise();
}

void TForm1::Button3Click() {
  Extracting& x = extracting();
  x.RichEdit2->clear();
  x.SelectedCellList.Clear();
  x.RichEdit2->hide();
  x.Button3->hide();
}

void TForm1::N3Click() { RunFormExport(*book_, *services_.processEnder); }

void TForm1::Xsusixar1Click() { RunSpecialExtract(*book_, extracting().SelectedCellList, *services_.processEnder); }

void TForm1::Brannocforialarnnkompteryklnmsi1Click() {
  // The documents lie at the update location; nothing waits for them or checks them.
  const wb::Settings settings = wb::Settings::Load(services_.workFolder / kSettingsFile);
  for (const std::string& address : BlankFormAddresses(settings.Get("update", "url", "")))
    static_cast<void>(extracting().Opener().OpenAddress(address));
}

}  // namespace brannoc
