// The text extract commands.
#include "statistics/app/form1.h"
#include "statistics/model/extracts.h"
#include "workbench/gui/document_opener.h"

namespace tervalo {

// Hands the extract code the window's beeper, its process ender and itself as the document opener.
// It is made only by its two static entry points, once per command.
class TForm1::ExtractWindowHost : public wb::DocumentOpener {
 public:
  static void RunTableExport(TForm1& form) {
    ExtractWindowHost host(form);
    // services holds references into host, so host must outlive the run; both are locals of this
    // call.
    ExtractServices services = host.Services();
    tervalo::RunTableExport(*form.book_, services);
  }
  static void Run(TForm1& form, UnitExtract extract) {
    ExtractWindowHost host(form);
    ExtractServices services = host.Services();
    // Unit extracts also receive the form's selected-cell list, besides the book.
    RunUnitExtract(extract, *form.book_, form.selectedCellList(), services);
  }

  // A documentOpener set on the form, when non-empty, takes the document instead of the desktop
  // opener.
  void Open(const std::filesystem::path& document) override {
    if (form_.documentOpener) {
      form_.documentOpener(document);
      return;
    }
    // Otherwise wb::gui::XdgDocumentOpener opens it.
    wb::gui::XdgDocumentOpener().Open(document);
  }

 private:
  explicit ExtractWindowHost(TForm1& form) : form_(form) {}
  // The returned ExtractServices refers to this host as its opener, so it is valid only while the
  // host lives.
  ExtractServices Services() { return {*form_.services_.beeper, *form_.services_.processEnder, *this}; }

  TForm1& form_;
};

// Item names don't always match the extract they run: for example, Gondermegaydasi1 runs Forma1E
// and Istifadegaydalari1 runs FormaP.
void TForm1::WireExtracts() {
  MainMenu1->SetHandler("N3", [this] { N3Click(); });
  MainMenu1->SetHandler("Forma1EMden1", [this] { Forma1EMden1Click(); });
  MainMenu1->SetHandler("Forma2Eden1", [this] { Forma2Eden1Click(); });
  MainMenu1->SetHandler("Gondermegaydasi1", [this] { Gondermegaydasi1Click(); });
  MainMenu1->SetHandler("Istifadegaydalari1", [this] { Istifadegaydalari1Click(); });
  MainMenu1->SetHandler("N2", [this] { N2Click(); });
  MainMenu1->SetHandler("Brannoc20161", [this] { Brannoc20161Click(); });
  MainMenu1->SetHandler("Xsusixar1", [this] { Xsusixar1Click(); });
  MainMenu1->SetHandler("Xususichixarish6ayliglamugayisede1", [this] { Xususichixarish6ayliglamugayisede1Click(); });
  MainMenu1->SetHandler("Ancaqhazrkiaygstrartmsz1", [this] { Ancaqhazrkiaygstrartmsz1Click(); });
}

// N3 is the one command that goes to the table export rather than a unit extract.
void TForm1::N3Click() { ExtractWindowHost::RunTableExport(*this); }

void TForm1::Forma1EMden1Click() { ExtractWindowHost::Run(*this, UnitExtract::Forma1EM); }

void TForm1::Forma2Eden1Click() { ExtractWindowHost::Run(*this, UnitExtract::Forma2E); }

void TForm1::Gondermegaydasi1Click() { ExtractWindowHost::Run(*this, UnitExtract::Forma1E); }

void TForm1::Istifadegaydalari1Click() { ExtractWindowHost::Run(*this, UnitExtract::FormaP); }

void TForm1::N2Click() { ExtractWindowHost::Run(*this, UnitExtract::DamageAndCompensation); }

void TForm1::Brannoc20161Click() { ExtractWindowHost::Run(*this, UnitExtract::Complaints); }

void TForm1::Xsusixar1Click() { ExtractWindowHost::Run(*this, UnitExtract::SelectedCells); }

void TForm1::Xususichixarish6ayliglamugayisede1Click() {
  ExtractWindowHost::Run(*this, UnitExtract::SelectedCellsAgainstHalfYear);
}

void TForm1::Ancaqhazrkiaygstrartmsz1Click() { ExtractWindowHost::Run(*this, UnitExtract::MonthlyIncrements); }

}  // namespace tervalo
