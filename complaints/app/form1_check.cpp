// The check of the complaint forms and the error window: the menu items
// Birbiryoxlama1 (F5) and Hamsnvvlkiaylamqayisel1 (F3) and the error window RichEdit1.
#include "complaints/app/form1_check.h"

#include <QPalette>
#include <string_view>

#include "complaints/app/form1_update.h"
#include "complaints/check/check_texts.h"
#include "workbench/core/settings.h"
#include "workbench/gui/error_list_print.h"

namespace brannoc {
namespace {

// The error window's place over the grid, in the window's client area.
constexpr int kErrorWindowLeft = 93;
constexpr int kErrorWindowTop = 8;
constexpr int kErrorWindowWidth = 725;
constexpr int kErrorWindowHeight = 617;
const QColor kCream(0xFF, 0xFB, 0xF0);

// The menus a check locks and the error window's leaving unlocks (with the print item).
constexpr std::string_view kLockedMenus[] = {"Hesabatnavtomatikgndrilmsi1", "Programhagginda1", "Yoxlama1"};

class CheckWindowHost : public wb::CheckHost {
 public:
  explicit CheckWindowHost(TForm1& form) : form_(form) {}

  // Disables the sending, extracts and operations menus, the grid and the unit
  // selector; they stay disabled until the error window is left.
  void LockWindow() override {
    for (const std::string_view menu : kLockedMenus) form_.MainMenu1->SetEnabled(menu, false);
    form_.AdvStringGrid1->SetEnabled(false);
    form_.ComboBox1->setEnabled(false);
  }
  void ShowErrorWindow() override { form_.ShowErrorWindow(); }

 private:
  TForm1& form_;
};

}  // namespace

void TForm1::WireCheck() {
  checking_ = std::make_unique<Checking>();
  Checking& c = *checking_;
  c.RichEdit1 = new wb::gui::ErrorWindow(c.log, centralWidget());
  c.RichEdit1->setGeometry(kErrorWindowLeft, kErrorWindowTop, kErrorWindowWidth, kErrorWindowHeight);
  QPalette palette = c.RichEdit1->palette();
  palette.setColor(QPalette::Base, kCream);
  c.RichEdit1->setPalette(palette);
  c.RichEdit1->setToolTip(QString::fromUtf8(check::kErrorWindowHint.data(),
                                            static_cast<qsizetype>(check::kErrorWindowHint.size())));
  c.host = std::make_unique<CheckWindowHost>(*this);
  c.engine = std::make_unique<check::CheckEngine>(*book_, c.log, *c.host);

  MainMenu1->SetHandler("Birbiryoxlama1", [this] { Birbiryoxlama1Click(); });
  MainMenu1->SetHandler("Hamsnvvlkiaylamqayisel1", [this] { Hamsnvvlkiaylamqayisel1Click(); });
  connect(c.RichEdit1, &wb::gui::ErrorWindow::keyPressed, this, [this] { Run([this] { Close2(); }); });
  connect(c.RichEdit1, &wb::gui::ErrorWindow::left, this, [this] { Run([this] { Close(); }); });
  connect(c.RichEdit1, &wb::gui::ErrorWindow::doubleClicked, this, [this] { Run([this] { PrintSehvleri(); }); });
}

void TForm1::ShowErrorWindow() {
  wb::gui::ErrorWindow* window = checking_->RichEdit1;
  window->show();
  window->raise();
  window->setFocus(Qt::OtherFocusReason);
}

std::int32_t TForm1::GrossErrorCount() const { return checking_->log.GrossErrorCount; }

void TForm1::Birbiryoxlama1Click() { checking_->engine->Check(); }

void TForm1::Hamsnvvlkiaylamqayisel1Click() { checking_->engine->CheckAllUnits(); }

void TForm1::Close() {
  wb::gui::ErrorWindow* window = checking_->RichEdit1;
  window->hide();
  AdvStringGrid1->SetEnabled(true);
  ComboBox1->setEnabled(true);
  checking_->log.Clear();
  for (const std::string_view menu : kLockedMenus) MainMenu1->SetEnabled(menu, true);
  MainMenu1->SetEnabled("Exit1", true);
}

void TForm1::Close2() { checking_->RichEdit1->HideAndLeave(); }

void TForm1::PrintSehvleri() {
  wb::gui::PrintErrorList(*checking_->RichEdit1, wb::Settings::Load(services_.workFolder / kSettingsFile),
                          services_.workFolder, checking_->printTarget, *messageBoxes_);
}

}  // namespace brannoc
