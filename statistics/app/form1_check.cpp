// The check commands and the error window.
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>

#include "statistics/app/form1.h"
#include "statistics/app/form1_print.h"
#include "workbench/core/settings.h"
#include "workbench/gui/error_list_print.h"

namespace tervalo {
namespace {

// The error window's place above the grid, in the window's client area.
constexpr int kErrorWindowLeft = 231;
constexpr int kErrorWindowTop = 33;
constexpr int kErrorWindowWidth = 1018;
constexpr int kErrorWindowHeight = 617;

// A click anywhere else in the window leaves the error window, whether or not it
// ever had the keyboard focus (without a window manager it may never get it).
class ClickOutsideWatch : public QObject {
 public:
  ClickOutsideWatch(QWidget& window, QWidget& errorWindow, std::function<void()> left)
      : QObject(&window), window_(window), errorWindow_(errorWindow), left_(std::move(left)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !errorWindow_.isVisible()) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &window_ || widget == &errorWindow_ ||
        errorWindow_.isAncestorOf(widget) || qobject_cast<const QMenuBar*>(widget) != nullptr)
      return false;
    left_();
    return false;
  }

 private:
  QWidget& window_;
  QWidget& errorWindow_;
  std::function<void()> left_;
};

}  // namespace

void TForm1::CheckWindowHost::LockWindow() { form_.ComboBox1->setEnabled(false); }
void TForm1::CheckWindowHost::ShowErrorWindow() { form_.ShowErrorWindow(); }

void TForm1::WireCheck() {
  RichEdit1 = new wb::gui::ErrorWindow(errorLog_, centralWidget());
  RichEdit1->setGeometry(kErrorWindowLeft, kErrorWindowTop, kErrorWindowWidth, kErrorWindowHeight);
  checkEngine_ = std::make_unique<check::CheckEngine>(*book_, errorLog_, *services_.beeper, checkHost_);

  MainMenu1->SetHandler("Birbiryoxlama1", [this] { Birbiryoxlama1Click(); });
  MainMenu1->SetHandler("Hamsnvvlkiaylamqayisel1", [this] { Hamsnvvlkiaylamqayisel1Click(); });
  connect(RichEdit1, &wb::gui::ErrorWindow::keyPressed, this, [this] { Run([this] { Close2(); }); });
  connect(RichEdit1, &wb::gui::ErrorWindow::left, this, [this] { Run([this] { Close(); }); });
  new ClickOutsideWatch(*this, *RichEdit1, [this] { Run([this] { Close(); }); });
  connect(RichEdit1, &wb::gui::ErrorWindow::doubleClicked, this, [this] { Run([this] { PrintSehvleri(); }); });
}

void TForm1::PrepareEngines() { checkEngine_->Prepare(); }

void TForm1::ShowErrorWindow() {
  RichEdit1->show();
  RichEdit1->raise();
  // The window must be the active one for the error window to take the keys.
  if (!isActiveWindow()) activateWindow();
  RichEdit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::Birbiryoxlama1Click() { checkEngine_->Check(); }

void TForm1::Hamsnvvlkiaylamqayisel1Click() { checkEngine_->CheckAllUnits(); }

void TForm1::Close() {
  RichEdit1->hide();
  AdvStringGrid1->SetEnabled(true);
  errorLog_.Clear();
  MainMenu1->SetEnabled("Exit1", true);
  ComboBox1->setEnabled(true);
}

void TForm1::Close2() { RichEdit1->HideAndLeave(); }

void TForm1::PrintSehvleri() {
  wb::gui::PrintErrorList(*RichEdit1, wb::Settings::Load(services_.workFolder / kSettingsFile), services_.workFolder,
                          sehvleriPrintTarget, *messageBoxes_);
}

}  // namespace tervalo
