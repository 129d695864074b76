// The consolidations: Umumigemleme1 (F9), Respublikazrbtnformalarcml1 and
// Mrkziaparatzrcml1, and the progress bar ProgressBar2 of the country level's.
#include <QElapsedTimer>
#include <QProgressBar>
#include <string_view>

#include "complaints/app/form1.h"
#include "complaints/app/form1_check.h"
#include "complaints/model/consolidations.h"
#include "workbench/gui/qt_text.h"

namespace brannoc {
namespace {

// The progress bar's place, where a country-level run shows it.
constexpr int kProgressLeft = 343;
constexpr int kProgressTop = 276;
constexpr int kProgressWidth = 513;
constexpr int kProgressHeight = 33;
// What the bar shows progress of, as assistive technology names it.
constexpr std::string_view kProgressName = "Respublika üzrə formalar cəmlənir";

}  // namespace

class TForm1::ConsolidationWindowHost : public BookConsolidationHost {
 public:
  // Runs member with the window's report book, error window, beeper and message boxes.
  static void Run(TForm1& form, const wb::ConsolidationMember& member) {
    ConsolidationWindowHost host(form);
    RunConsolidation(member, *form.book_, host, form.checking().log, *form.services_.beeper, *form.messageBoxes_);
  }

  void ShowErrorWindow(bool takeFocus) override {
    if (takeFocus) {
      form_.ShowErrorWindow();
      return;
    }
    form_.checking().RichEdit1->show();
    form_.checking().RichEdit1->raise();
  }

  void ShowProgress(int minimum, int maximum) override {
    progressShown_ = true;
    // A new range resets the bar, which draws it at once, and with it whatever else of
    // the window waits to be drawn: the bar takes its range undrawn.
    Undrawn([&] { bar_->setRange(minimum, maximum); });
    minimum_ = minimum;
    maximum_ = maximum;
    shownValue_ = value_ = bar_->value();
    bar_->show();
    bar_->raise();
    sinceRepaint_.start();
  }

  void SourceStarting(int position) override {
    if (!progressShown_) return;
    // The bar is drawn at most every 50 ms, the first time 50 ms after it was shown:
    // the run does not return to the event loop until it ends, and a drawing per
    // source would cost more than the sums. Between drawings the value waits here;
    // the bar takes it when it is drawn and at the end of the step. As the bar would,
    // a value outside the range is not taken.
    const int value = 2 * position + 1;
    if (value >= minimum_ && value <= maximum_) value_ = value;
    if (sinceRepaint_.elapsed() < kRepaintIntervalMs) return;
    PushValue();
    bar_->repaint();
    sinceRepaint_.start();
  }

 protected:

  void HideProgress() override {
    progressShown_ = false;
    PushValue();
    bar_->hide();
  }

  void FocusErrorWindow() override { form_.ShowErrorWindow(); }

 private:
  explicit ConsolidationWindowHost(TForm1& form)
      : BookConsolidationHost(*form.book_), form_(form), bar_(form.findChild<QProgressBar*>("ProgressBar2")) {}

  static constexpr qint64 kRepaintIntervalMs = 50;

  // Hands the bar the value waiting, without drawing it (setValue would draw at once).
  void PushValue() {
    if (value_ == shownValue_) return;
    Undrawn([&] { bar_->setValue(value_); });
    shownValue_ = value_;
  }

  // Changes the bar without drawing it then: it is drawn with the rest of the window.
  template <typename F>
  void Undrawn(F&& change) {
    bar_->setUpdatesEnabled(false);
    change();
    bar_->setUpdatesEnabled(true);
  }

  TForm1& form_;
  QProgressBar* bar_;
  bool progressShown_ = false;
  int minimum_ = 0;
  int maximum_ = 0;
  int value_ = 0;       // the value the bar is to show
  int shownValue_ = 0;  // the value the bar holds
  QElapsedTimer sinceRepaint_;  // since the bar was shown or last drawn
};

void TForm1::WireConsolidation() {
  auto* bar = new QProgressBar(centralWidget());
  bar->setObjectName("ProgressBar2");
  bar->setGeometry(kProgressLeft, kProgressTop, kProgressWidth, kProgressHeight);
  bar->setTextVisible(false);
  bar->setAccessibleName(wb::gui::FromUtf8(kProgressName));
  // Opaque: drawing the bar never draws the grid beneath it.
  bar->setAutoFillBackground(true);
  // Hidden until a country-level run shows it (the grid would cover it whole): a bar of
  // which nothing is drawn is no bar to assistive technology.
  bar->hide();

  MainMenu1->SetHandler("Mrkziaparatzrcml1", [this] { Mrkziaparatzrcml1Click(); });
  MainMenu1->SetHandler("Respublikazrbtnformalarcml1", [this] { Respublikazrbtnformalarcml1Click(); });
  MainMenu1->SetHandler("Umumigemleme1", [this] { Umumigemleme1Click(); });
}

void TForm1::Mrkziaparatzrcml1Click() { ConsolidationWindowHost::Run(*this, kCentralApparatusConsolidation); }

void TForm1::Respublikazrbtnformalarcml1Click() { ConsolidationWindowHost::Run(*this, kCountryConsolidation); }

void TForm1::Umumigemleme1Click() { ConsolidationWindowHost::Run(*this, kCountryForm1Consolidation); }

}  // namespace brannoc
