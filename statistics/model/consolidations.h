#pragma once
// tervalo's four consolidation commands as data, and the report book's side of a run.
#include "statistics/model/profile.h"
#include "workbench/core/book_consolidation.h"
#include "workbench/core/consolidation.h"
#include "workbench/core/error_log.h"
#include "workbench/core/platform.h"

namespace tervalo {

// What the four commands share: the refusal in restricted mode and the beep when the
// consolidated file cannot be written. A source is empty as the book tells an empty
// report.
extern const wb::ConsolidationFamily kConsolidationFamily;

// "Mər. Ap.  üzrə formaları hazırla": the central apparatus from its 20 departments.
extern const wb::ConsolidationMember kCentralApparatusConsolidation;
// "Respublika üzrə bütün formaları hazırla": the country level, all tables; runs the
// central apparatus first.
extern const wb::ConsolidationMember kCountryConsolidation;
// "Orvest şəhər prokurorluğu üzrə": the capital-city office from its own apparatus
// and district offices.
extern const wb::ConsolidationMember kCapitalCityConsolidation;
// "Respublika uzre 1-EM cədvəli hazırla" (F9): table 1 of the country level, stored
// into the country level's file beside its other tables; runs the central
// apparatus first.
extern const wb::ConsolidationMember kCountryTable1Consolidation;

// The report book's side of a run; the window's side is left to a subclass. Each
// step first goes back to the current period, and a finished run is not saved again
// on exit.
class BookConsolidationHost : public wb::BookConsolidationHost<TervaloProfile> {
 public:
  BookConsolidationHost(ReportBook& book, wb::Beeper& beeper)
      : wb::BookConsolidationHost<TervaloProfile>(book), beeper_(beeper) {}

  void ReleaseWorkingImage() override;

 protected:
  wb::Beeper& beeper_;
};

// Runs one command on the book's source image and accumulator.
inline void RunConsolidation(const wb::ConsolidationMember& member, ReportBook& book, BookConsolidationHost& host,
                             wb::ErrorLog& log, wb::Beeper& beeper, wb::MessageBoxes& boxes) {
  wb::RunBookConsolidation(kConsolidationFamily, member, book, host, log, beeper, boxes);
}

}  // namespace tervalo
