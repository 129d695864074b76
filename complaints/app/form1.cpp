/*
 * Builds brannoc's main window and runs its general commands. The constructor lays out the title,
 * unit selector and report grid, makes the report book over that grid, fills the menu, lets each
 * feature file wire its own part, and finally opens a unit. Most order is forced: the book needs
 * the grid, and the Wire calls register their handlers on MainMenu1, which BuildMenu creates. The
 * grid's callbacks and the menu handlers all reach the figures through book_.
 */
#include "complaints/app/form1.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <string>
#include <string_view>
#include <vector>

#include "complaints/app/form1_check.h"
#include "complaints/app/form1_extracts.h"
#include "complaints/app/form1_print.h"
#include "complaints/app/form1_send.h"
#include "complaints/app/form1_update.h"
#include "complaints/app/form_texts.h"
#include "complaints/app/menu_data.h"
#include "complaints/forms/form_layouts.h"
#include "complaints/model/data_files.h"
#include "complaints/model/extract_texts.h"
#include "complaints/model/units.h"
#include "workbench/core/error_log.h"
#include "workbench/system/file_io.h"
#include "workbench/gui/qt_text.h"

namespace brannoc {
namespace {
using wb::gui::FromUtf8;
using wb::gui::Light3DColour;

// Shared by the selector's item colours and the grid's cell styles.
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kFuchsia(0xFF, 0x00, 0xFF);

// The menus and the grid the unit switch enables.
constexpr std::string_view kMenusEnabledBySwitch[] = {"Hesabatnavtomatikgndrilmsi1", "Yoxlama1", "Programhagginda1"};

}  // namespace

TForm1::TForm1(const FormServices& services) : ReportWindow(services.messageBoxes), services_(services) {
  BuildControls();
  // The grid must exist first: the book writes the figures it shows into AdvStringGrid1.
  book_ = std::make_unique<ReportBook>(services_.workFolder, *AdvStringGrid1, *services_.beeper);
  WireBook(*book_);
  LinkSelectorToGrid(*AdvStringGrid1);
  // Must come before the Wire calls, which set their handlers on MainMenu1.
  BuildMenu();
  WireCheck();
  WireConsolidation();
  WireSending();
  WirePrinting();
  WireExtracts();
  WireUpdate();
  // Last, because opening a unit may run Brannoc11Click, which needs the book and the wired
  // window.
  StartUp();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  setWindowTitle(FromUtf8(kWindowCaption));
  QFont formFont("Liberation Serif");
  formFont.setBold(true);
  formFont.setPixelSize(21);
  setFont(formFont);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Light3DColour());
  setPalette(palette);
  setAutoFillBackground(true);

  auto* central = new QWidget(this);
  // The child controls below set ArrowCursor so that they do not inherit this cursor.
  central->setCursor(Qt::DragMoveCursor);  // the window's own surface
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(4, 4, 4, 4);
  auto* topRow = new QHBoxLayout;

  Label1 = new QLabel(central);
  Label1->setObjectName("Label1");
  QFont titleFont("DejaVu Sans");
  titleFont.setPixelSize(19);
  Label1->setFont(titleFont);
  Label1->setStyleSheet("color: #0000FF;");

  ComboBox1 = new wb::gui::UnitSelector(central);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setCursor(Qt::ArrowCursor);
  // SetItems takes a vector of strings, so the selector texts are copied into one.
  std::vector<std::string> items(SelectorItemTexts.begin(), SelectorItemTexts.end());
  ComboBox1->SetItems(items);
  QFont selectorFont("DejaVu Sans");
  selectorFont.setPixelSize(16);
  ComboBox1->setFont(selectorFont);
  ComboBox1->SetTextColour(QColor(Qt::blue));
  ComboBox1->setMaxVisibleItems(36);
  ComboBox1->SetItemHeight(19);
  ComboBox1->SetHint(kSelectorHint);
  ComboBox1->SetColourFunction(&TForm1::ComboBox1ItemColour);
  ComboBox1->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  ComboBox1->setFixedWidth(321);

  topRow->addWidget(Label1, 1);
  topRow->addSpacing(12);
  topRow->addWidget(ComboBox1);
  column->addLayout(topRow);

  AdvStringGrid1 = new wb::gui::ReportGridWidget(central);
  AdvStringGrid1->setObjectName("AdvStringGrid1");
  AdvStringGrid1->setCursor(Qt::ArrowCursor);
  // Both callbacks capture this, and the grid is a child of the window, so they never outlive it.
  AdvStringGrid1->SetEditableCallback([this](int c, int r) { return AdvStringGrid1SelectCell(c, r); });
  AdvStringGrid1->SetStyleCallback([this](int c, int r) { return AdvStringGrid1GetCellColor(c, r); });
  column->addWidget(AdvStringGrid1, 0, Qt::AlignLeft | Qt::AlignTop);
  column->addStretch(1);
  setCentralWidget(central);
}

void TForm1::BuildMenu() {
  MainMenu1 = std::make_unique<wb::gui::CommandTable>(*menuBar(), *messageBoxes_);
  wb::gui::CommandTable& menu = *MainMenu1;
  // Each table entry becomes a menu or a command with its shortcut. Its visibility, enabled state,
  // default and tick mark come straight from the entry.
  for (const MenuEntry& e : kMenu) {
    if (e.isMenu) {
      menu.AddMenu(e.name, e.caption, e.parent);
    } else {
      menu.AddCommand(e.name, e.caption, e.parent, QKeySequence(FromUtf8(e.shortcut)));
    }
    menu.SetVisible(e.name, e.visible);
    menu.SetEnabled(e.name, e.enabled);
    if (e.isDefault) menu.SetDefault(e.name);
    if (e.checked) menu.SetTicked(e.name);
    QAction* action = menu.Action(e.name);
    if (!e.hint.empty()) {
      action->setToolTip(FromUtf8(e.hint));
      action->setStatusTip(FromUtf8(e.hint));
    }
  }
  // Qt menus hide action tooltips by default, so the hints set above would otherwise show only in
  // the status bar.
  for (QMenu* submenu : menuBar()->findChildren<QMenu*>()) submenu->setToolTipsVisible(true);

  menu.SetHandler("Brannoc11", [this] { Brannoc11Click(); });
  menu.SetHandler("Cdvl11", [this] { Cdvl11Click(); });
  menu.SetHandler("Yekunformanyaddasaxla1", [this] { Yekunformanyaddasaxla1Click(); });
  menu.SetHandler("Sahvlerigoster1", [this] { Sahvlerigoster1Click(); });
}

void TForm1::StartUp() {
  // Connections of drive letters are the user's: nothing here touches them. The
  // print layouts and the selected-cell list start hidden and empty where they are
  // built.
  QApplication::alert(this);
  // What saves, error lists and extracts killed before their rename left behind.
  wb::RemoveAtomicWriteLeftovers(services_.workFolder, [](std::string_view target) {
    // Only leftovers of these three kinds of file are removed. Other files in the work folder are
    // left alone.
    return IsDataFileName(target) || target == wb::kErrorListFileName || IsExtractDocumentName(target);
  });
  // And the download of an update the program did not live to put in place.
  wb::RemoveLeftoverFile(services_.workFolder, kUpdateDownloadFile);
  // The date is taken before any unit is opened.
  book_->TakeTodayFrom(*services_.clock);
  book_->OpenAtStartUp(kLastProbedUnit, [this] { Brannoc11Click(); });
}

void TForm1::ShowUnitSwitch(wb::UnitSwitch outcome) {
  if (outcome == wb::UnitSwitch::KeptUnsaved) return;  // the selector is back on the unit kept
  // The same three menus that a check locks are enabled again here.
  for (const std::string_view item : kMenusEnabledBySwitch) MainMenu1->SetEnabled(item, true);
  AdvStringGrid1->SetEnabled(true);
  AdvStringGrid1->setFocus();
}

void TForm1::ComboBox1ContextPopup() {
  // The last entry has no next one: the figures on screen are saved, nothing else (a
  // failed write is told as a unit switch tells it).
  if (state().SelectedUnit + 1 >= kUnitCount) {
    book_->SavePreviousUnitReport(wb::FailureTold::Tell);
    return;
  }
  book_->SelectUnit(state().SelectedUnit + 1);
  // Runs the same path as picking the next unit by hand.
  ComboBox1Change();
}

// Each later test overrides the earlier ones, so an index inside several ranges takes the colour
// of the last test it meets. An index inside none of them returns an invalid QColor, which means
// the default colour.
QColor TForm1::ComboBox1ItemColour(int index) {
  QColor colour;
  if (index >= 2 && index <= 4) colour = QColor(Qt::red);
  if (index >= kFirstCapitalDistrict) colour = kFuchsia;
  if (index >= kFirstDepartment) colour = kGreen;
  if (index >= kFirstAgency) colour = QColor(Qt::blue);
  return colour;
}

void TForm1::Brannoc11Click() { wb::RunView(*book_, kForm1Layout, *this); }

void TForm1::Cdvl11Click() { wb::RunView(*book_, kForm2Layout, *this); }

bool TForm1::AdvStringGrid1SelectCell(int column, int row) const {
  return IsEditableCell(book_->state().ShownTable, column, row);
}

std::optional<wb::gui::CellStyle> TForm1::AdvStringGrid1GetCellColor(int column, int row) const {
  // A cell that takes no figure is covered in yellow, its text too.
  if (AdvStringGrid1->Text(column, row) == kNoFigureText) return wb::gui::CellStyle{Qt::yellow, Qt::yellow, false};
  const bool fixed = column == 0 || row < wb::gui::ReportGridWidget::kFixedRows;
  // The corner cell is fixed, but it is drawn green and bold like a data cell rather than navy.
  if (column == 0 && row == 0) return wb::gui::CellStyle{kGreen, {}, true};
  if (fixed) return wb::gui::CellStyle{kNavy, {}, false};
  return wb::gui::CellStyle{kGreen, {}, true};
}

void TForm1::Yekunformanyaddasaxla1Click() { book_->SaveSelectedUnitUnconditionally(); }

bool TForm1::FormClose() {
  // Figures the save could not write are left behind only when the user says so.
  if (!book_->SaveUnitReportBeforeLeaving() && !LeaveWithoutSaving(book_->LastWriteFailure())) return false;
  // Ends with the same code as the exit command without saving.
  services_.processEnder->Exit(-1);
  return true;
}

// Exits at once; unlike FormClose, it makes no attempt to save.
void TForm1::Sahvlerigoster1Click() { services_.processEnder->Exit(-1); }

}  // namespace brannoc
