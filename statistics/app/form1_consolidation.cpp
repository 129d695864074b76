// The consolidation commands.
#include "statistics/app/form1.h"
#include "statistics/model/consolidations.h"

namespace tervalo {

// Routes a consolidation's requests to the window: the error window and the first table view. Its
// constructor is private, so an instance exists only inside Run, for one consolidation.
class TForm1::ConsolidationWindowHost : public BookConsolidationHost {
 public:
  // Runs member with the window's report book, error window, beeper and message boxes.
  static void Run(TForm1& form, const wb::ConsolidationMember& member) {
    // The host is a local, so it lives exactly as long as this one RunConsolidation call.
    ConsolidationWindowHost host(form);
    RunConsolidation(member, *form.book_, host, form.errorLog(), *form.services_.beeper, *form.messageBoxes_);
  }

  // With takeFocus, the form's ShowErrorWindow also activates the window and gives the error
  // window the keys. Without it, the error window is only shown and raised, and focus stays where
  // it was.
  void ShowErrorWindow(bool takeFocus) override {
    if (takeFocus) {
      form_.ShowErrorWindow();
      return;
    }
    form_.RichEdit1->show();
    form_.RichEdit1->raise();
  }

 protected:
  // Showing the first table reuses the N1EM1 menu command's handler.
  void ShowFirstTable() override { form_.N1EM1Click(); }

 private:
  explicit ConsolidationWindowHost(TForm1& form)
      : BookConsolidationHost(*form.book_, *form.services_.beeper), form_(form) {}

  TForm1& form_;
};

void TForm1::WireConsolidation() {
  MainMenu1->SetHandler("MarApcelmele1", [this] { MarApcelmele1Click(); });
  MainMenu1->SetHandler("Respublikazrbtnformalarcml1", [this] { Respublikazrbtnformalarcml1Click(); });
  MainMenu1->SetHandler("Orvesthrprokurorluuzr1", [this] { Orvesthrprokurorluuzr1Click(); });
  MainMenu1->SetHandler("Umumigemleme1", [this] { Umumigemleme1Click(); });
}

void TForm1::MarApcelmele1Click() { ConsolidationWindowHost::Run(*this, kCentralApparatusConsolidation); }

void TForm1::Respublikazrbtnformalarcml1Click() { ConsolidationWindowHost::Run(*this, kCountryConsolidation); }

void TForm1::Orvesthrprokurorluuzr1Click() { ConsolidationWindowHost::Run(*this, kCapitalCityConsolidation); }

void TForm1::Umumigemleme1Click() { ConsolidationWindowHost::Run(*this, kCountryTable1Consolidation); }

}  // namespace tervalo
