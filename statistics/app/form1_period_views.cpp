// The period views: the previous period's report (F8), the way back (F7), the
// half-year comparison and the listing against the half-year reports.
#include "statistics/app/form1_period_views.h"

#include <string>

#include "workbench/core/cp1251.h"
#include "workbench/gui/qt_text.h"

namespace tervalo {
namespace {

// The window's own colour, as the unit switch restores it, and the view's.
const QColor kPreviousPeriodColour(Qt::red);

}  // namespace

// Members start in declaration order, so form_ is bound before views receives this object as its
// PeriodViewHost.
TForm1::PeriodViewing::PeriodViewing(TForm1& form)
    : form_(form), views(*form.book_, form.errorLog_, *form.services_.beeper, *form.services_.clock, *this) {}

void TForm1::PeriodViewing::SetMenuItemEnabled(std::string_view item, bool enabled) {
  form_.MainMenu1->SetEnabled(item, enabled);
}

bool TForm1::PeriodViewing::IsMenuItemEnabled(std::string_view item) const { return form_.MainMenu1->IsEnabled(item); }

void TForm1::PeriodViewing::SetWindowColour(WindowColour colour) {
  QPalette palette = form_.palette();
  // Red marks the previous period's view; any other colour restores the light 3D window colour.
  palette.setColor(QPalette::Window, colour == WindowColour::Red ? kPreviousPeriodColour : wb::gui::Light3DColour());
  form_.setPalette(palette);
}

void TForm1::PeriodViewing::SetMonthLabel(std::string_view text) {
  // The month text is converted by wb::cp1251::ToDisplay into the UTF-8 that QString::fromUtf8
  // then reads.
  const std::string shown = wb::cp1251::ToDisplay(text);
  form_.Label9->setText(QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
}

void TForm1::PeriodViewing::ShowTableView(int table) { form_.ShowTableView(table); }

// Unlike the form's own ShowErrorWindow, this neither activates the window nor moves focus into
// the error window.
void TForm1::PeriodViewing::ShowErrorWindow() {
  form_.RichEdit1->show();
  form_.RichEdit1->raise();
}

void TForm1::WirePeriodViews() {
  // periodViewing_ must exist before any of these handlers runs, since each one dereferences it.
  periodViewing_ = std::make_unique<PeriodViewing>(*this);
  MainMenu1->SetHandler("vvlkiaygstr1", [this] { vvlkiaygstr1Click(); });
  MainMenu1->SetHandler("Hazrktaygstr1", [this] { Hazrktaygstr1Click(); });
  MainMenu1->SetHandler("N6ayliqlamugayise1", [this] { N6ayliqlamugayise1Click(); });
  MainMenu1->SetHandler("N6aylqlamqayisdxsusixar1", [this] { N6aylqlamqayisdxsusixar1Click(); });
}

void TForm1::vvlkiaygstr1Click() { periodViewing_->views.ShowPreviousPeriod(); }

void TForm1::Hazrktaygstr1Click() { periodViewing_->views.ShowCurrentPeriod(); }

void TForm1::N6ayliqlamugayise1Click() { periodViewing_->views.CompareWithHalfYear(); }

// The listing works on the form's selected-cell list, the same one the grid's double-clicks fill.
void TForm1::N6aylqlamqayisdxsusixar1Click() { periodViewing_->views.ListFallsAgainstHalfYear(selectedCellList_); }

}  // namespace tervalo
