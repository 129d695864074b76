/*
 * The main window of tervalo. The constructor builds the controls and creates the ReportBook over
 * the grid, then connects the menu and the feature parts, and ends with StartUp. The book owns the
 * report state, which the window reads through state(). Most handlers are short calls into the
 * book or into ShowTableView, so the window itself keeps little state beyond its widgets and menu.
 */
#include "statistics/app/form1.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>
#include <cstdio>
#include <string_view>
#include <vector>

#include "statistics/app/form1_period_views.h"
#include "statistics/app/form1_print.h"
#include "statistics/app/form1_send.h"
#include "statistics/app/form1_update.h"
#include "statistics/app/form_texts.h"
#include "statistics/app/menu_data.h"
#include "statistics/model/extracts.h"
#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "statistics/tables/all_tables.h"
#include "statistics/tables/forma_p_sections3to5.h"
#include "workbench/core/error_log.h"
#include "workbench/system/file_io.h"
#include "workbench/gui/qt_text.h"

namespace tervalo {
namespace {
using wb::gui::FromUtf8;
using wb::gui::Shown;
using wb::gui::Light3DColour;

}  // namespace

// BuildControls must come first because the book is given *AdvStringGrid1, and StartUp must come
// last because it uses the menu, the labels and the book.
TForm1::TForm1(const FormServices& services) : ReportWindow(services.messageBoxes), services_(services) {
  BuildControls();
  book_ = std::make_unique<ReportBook>(services_.workFolder, *AdvStringGrid1, *services_.beeper,
                                       services_.numberFormat);
  WireBook(*book_);
  LinkSelectorToGrid(*AdvStringGrid1);
  BuildMenu();
  WireCheck();
  WireGridEvents();
  WirePrinting();
  WireConsolidation();
  WireExtracts();
  WirePeriodViews();
  WireSending();
  WireUpdate();
  StartUp();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  setWindowTitle(FromUtf8(kWindowCaption));
  QFont formFont("Liberation Serif");
  formFont.setBold(true);
  formFont.setPixelSize(11);
  setFont(formFont);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Light3DColour());
  setPalette(palette);
  setAutoFillBackground(true);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(4, 4, 4, 4);
  auto* topRow = new QHBoxLayout;

  ComboBox1 = new wb::gui::UnitSelector(central);
  ComboBox1->setObjectName("ComboBox1");
  std::vector<std::string> items(SelectorItemTexts.begin(), SelectorItemTexts.end());
  ComboBox1->SetItems(items);
  ComboBox1->setMaxVisibleItems(38);
  ComboBox1->SetItemHeight(21);
  ComboBox1->SetHint(kSelectorHint);
  ComboBox1->SetColourFunction(&TForm1::ComboBox1ItemColour);
  ComboBox1->setMinimumWidth(420);

  Label9 = new QLabel(FromUtf8(kMonthLabelInForm), central);
  Label9->setObjectName("Label9");
  QFont monthFont("Liberation Serif");
  monthFont.setBold(true);
  monthFont.setPixelSize(16);
  Label9->setFont(monthFont);
  Label9->setStyleSheet("color: #800000;");
  Label3 = new QLabel("Label3", central);
  Label3->setObjectName("Label3");
  topRow->addWidget(ComboBox1);
  topRow->addSpacing(12);
  topRow->addWidget(Label9);
  topRow->addSpacing(12);
  topRow->addWidget(Label3);
  topRow->addStretch(1);
  column->addLayout(topRow);

  Label1 = new QLabel(central);
  Label1->setObjectName("Label1");
  QFont titleFont("DejaVu Sans");
  titleFont.setBold(true);
  titleFont.setPixelSize(13);
  Label1->setFont(titleFont);
  Label1->setWordWrap(true);
  column->addWidget(Label1);

  AdvStringGrid1 = new wb::gui::ReportGridWidget(central);
  AdvStringGrid1->setObjectName("AdvStringGrid1");
  // book_ is set only after BuildControls returns, so this callback relies on no edit arriving
  // before the constructor has made the book.
  AdvStringGrid1->SetEditedCallback([this](int, int) {
    book_->FigureTyped();
  });
  column->addWidget(AdvStringGrid1, 0, Qt::AlignLeft | Qt::AlignTop);
  column->addStretch(1);
  setCentralWidget(central);
}

void TForm1::BuildMenu() {
  MainMenu1 = std::make_unique<wb::gui::CommandTable>(*menuBar(), *messageBoxes_);
  wb::gui::CommandTable& menu = *MainMenu1;
  // This is a linear lookup in kCommands that returns null for a name with no entry.
  const auto commandEntry = [](std::string_view name) -> const CommandEntry* {
    for (const CommandEntry& entry : kCommands)
      if (entry.name == name) return &entry;
    return nullptr;
  };
  const auto addCommand = [&](const CommandEntry& e) {
    menu.AddCommand(e.name, e.caption, e.parent, QKeySequence(FromUtf8(e.shortcut)));
    menu.SetVisible(e.name, e.visible);
    menu.SetEnabled(e.name, e.enabled);
    if (e.isDefault) menu.SetDefault(e.name);
  };

  // The menu bar in its order; the form menus hold the table views.
  const ViewLayout* forma2E = FindViewLayout(2);
  // A top entry is a command when kCommands has it. Forma 2-E's item becomes a parentless command
  // so that it runs its view directly. Any other entry becomes a submenu.
  for (const TopMenuEntry& top : kTopMenu) {
    if (const CommandEntry* entry = commandEntry(top.name)) {
      addCommand(*entry);
    } else if (forma2E != nullptr && top.name == forma2E->menuItem) {
      menu.AddCommand(top.name, top.caption, "");
    } else {
      menu.AddMenu(top.name, top.caption);
    }
  }
  // Child commands are added only after all top entries, so each parent already exists.
  for (const CommandEntry& e : kCommands)
    if (!e.parent.empty()) addCommand(e);

  // A submenu is created only when it differs from the previous layout's. Runs of layouts that
  // share a submenu therefore share one menu, and the layout's command goes under that submenu
  // instead of under the form item.
  std::string_view lastSubmenu;
  for (const ViewLayout* layout : AllTableLayouts()) {
    // Such a layout still gets its handler in the loop below, through its top-menu command.
    if (layout->formItem.empty()) continue;  // a form that is its own command
    std::string_view parent = layout->formItem;
    if (!layout->submenuItem.empty()) {
      if (layout->submenuItem != lastSubmenu) menu.AddMenu(layout->submenuItem, FormaPSection3Table7SubmenuCaption(), parent);
      lastSubmenu = parent = layout->submenuItem;
    }
    menu.AddCommand(layout->menuItem, layout->caption, parent);
  }
  // Items the form shows with a tick.
  for (const int table : {20, 39, 30}) {
    if (const ViewLayout* layout = FindViewLayout(table)) menu.SetTicked(layout->menuItem);
  }

  // Every layout's item, including the skipped ones, runs ShowTableView with its table number.
  for (const ViewLayout* layout : AllTableLayouts()) {
    const int id = layout->table;
    menu.SetHandler(layout->menuItem, [this, id] { ShowTableView(id); });
  }
  menu.SetHandler("WIDEscreenformat1", [this] { WIDEscreenformat1Click(); });
  menu.SetHandler("WIDEscreen1", [this] { WIDEscreen1Click(); });
  menu.SetHandler("Yekunformanyaddasaxla1", [this] { Yekunformanyaddasaxla1Click(); });
  menu.SetHandler("Shvixanalarhazrkiformadagstr1", [this] { Shvixanalarhazrkiformadagstr1Click(); });
  menu.SetHandler("Exit1", [this] { Exit1Click(); });
  menu.SetHandler("Sahvlerigoster1", [this] { Sahvlerigoster1Click(); });
}

void TForm1::StartUp() {
  // Connections of drive letters are the user's: nothing here touches them.
  QApplication::alert(this);
  MainMenu1->SetDefault("N1EM1");

  // What saves, error lists and extracts killed before their rename left behind.
  wb::RemoveAtomicWriteLeftovers(services_.workFolder, [](std::string_view target) {
    return IsDataFileName(target) || target == wb::kErrorListFileName || IsExtractDocumentName(target);
  });
  // And the download of an update the program did not live to put in place.
  wb::RemoveLeftoverFile(services_.workFolder, kUpdateDownloadFile);

  // Today must be set before the month tests below read it.
  book_->TakeTodayFrom(*services_.clock);
  const int m = state().Today.month;
  // In January and July, table 1 and the month label are shut off. January also hides the print
  // item, while July only disables it.
  if (m == 1 || m == 7) {
    MainMenu1->SetEnabled("N1EMformasnapet1", false);
    MainMenu1->SetVisible("Forma1EM1", false);
    MainMenu1->SetEnabled("N1EM1", false);
    Label9->setVisible(false);
  }
  if (m == 1) MainMenu1->SetVisible("N1EMformasnapet1", false);

  ApplyMonthLabel();

  // The book opens with the last unit index, and the callback shows table 1.
  book_->OpenAtStartUp(kUnitCount - 1, [this] { N1EM1Click(); });
  if (m == 7 || m == 1) N2E1Click();
  ShowMacText();
}

// If the previous unit was kept unsaved, only the background is reset. Otherwise the seven menu
// items and the grid are enabled again and both labels are refreshed.
void TForm1::ShowUnitSwitch(wb::UnitSwitch outcome) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Light3DColour());
  setPalette(palette);
  if (outcome == wb::UnitSwitch::KeptUnsaved) return;  // the selector is back on the unit kept
  for (const char* item : {"Hesabatnavtomatikgndrilmsi1", "N1EM1", "N2E1", "N1E1", "P1", "Programhagginda1", "Yoxlama1"})
    MainMenu1->SetEnabled(item, true);
  AdvStringGrid1->SetEnabled(true);
  ApplyMonthLabel();
  ShowMacText();
}

void TForm1::ComboBox1ContextPopup() {
  // The last entry has no next one: the gesture then does nothing.
  if (state().SelectedUnit + 1 >= kUnitCount) return;
  book_->SelectUnit(state().SelectedUnit + 1);
  ComboBox1Change();
}

// Later tests override earlier ones. Indices 71–82 are magenta, 83–102 blue and 103 and above
// green, while 70 stays red. Unlisted indices up to 70 return an invalid QColor.
QColor TForm1::ComboBox1ItemColour(int index) {
  QColor colour;
  for (const int red : {0, 24, 25, 61, 70})
    if (index == red) colour = QColor(Qt::red);
  for (const int blue : {2, 4, 29, 37, 52, 58})
    if (index == blue) colour = QColor(Qt::blue);
  if (index > 70) colour = QColor(Qt::magenta);
  if (index > 82) colour = QColor(Qt::blue);
  if (index > 102) colour = QColor(0x00, 0x80, 0x00);
  return colour;
}

void TForm1::ShowTableView(int table) {
  const ViewLayout* layout = FindViewLayout(table);
  // An unknown table number shows nothing.
  if (layout == nullptr) return;
  wb::RunView(*book_, *layout, *this);
  // The gated view is shown first, and then, up to 2022, a message is given and the window falls
  // back to table 1.
  if (layout->yearGate && state().Today.year <= 2022) {
    messageBoxes_->Show(kTable42NotYetActive);
    N1EM1Click();
  }
}

void TForm1::N1EM1Click() { ShowTableView(1); }

void TForm1::N2E1Click() { ShowTableView(2); }

void TForm1::WIDEscreenformat1Click() {
  TervaloFields& own = book_->programFields();
  // The two commands are not inverses: widening then narrowing leaves the grid 20 wider and 30
  // taller.
  own.GridViewWidth += 120;
  own.GridViewHeight += 100;
  own.FirstColumnExtraWidth = 70;
  N1EM1Click();
}

void TForm1::WIDEscreen1Click() {
  TervaloFields& own = book_->programFields();
  own.GridViewWidth -= 100;
  own.GridViewHeight -= 70;
  own.FirstColumnExtraWidth = 70;
  N1EM1Click();
}

void TForm1::Yekunformanyaddasaxla1Click() {
  // The window returns to the current period first, so the save writes that period's figures.
  ReturnToCurrentPeriod(*book_, *services_.beeper);
  book_->SaveSelectedUnitUnconditionally();
}

void TForm1::Shvixanalarhazrkiformadagstr1Click() {
  book_->LeaveRestrictedMode();
  MainMenu1->SetVisible("Etiyatvasitilavtomatikgndrm1", true);
  MainMenu1->SetVisible("Mrkziaparatdanhesabatgndrmancaqaparatn1", true);
  MainMenu1->SetEnabled("Arxivitmizl1", true);
}

bool TForm1::FormClose() {
  // Figures the save could not write are left behind only when the user says so.
  if (!book_->SaveUnitReportBeforeLeaving() && !LeaveWithoutSaving(book_->LastWriteFailure())) return false;
  services_.processEnder->Exit(-1);
  return true;
}

void TForm1::Exit1Click() { FormClose(); }

void TForm1::Sahvlerigoster1Click() { services_.processEnder->Exit(-1); }

std::string TForm1::MacText() const {
  std::string text;
  for (int i = 1; i <= 6; ++i) {
    // The six cells at(29, 1..6, 2) are truncated to 32 bits. "%02X" gives at least two digits, so
    // 10 prints "0A", and a negative value prints eight digits, which hex[16] still holds.
    const auto value = static_cast<std::uint32_t>(wb::TruncateToInt32(book_->images().WorkingImage.at(29, i, 2)));
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02X", value);
    if (i > 1) text += "-";
    text += hex;
  }
  return text + "\n";
}

void TForm1::ApplyMonthLabel() { Label9->setText(Shown(ReportMonthLabel(state().Today.month))); }

void TForm1::ShowMacText() { Label3->setText(FromUtf8(MacText())); }

}  // namespace tervalo
