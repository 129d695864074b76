#pragma once
// tervalo's four consolidation commands as data, and the report book's side of a run.
#include <filesystem>
#include <string_view>

#include "statistics/model/report_book.h"
#include "workbench/core/consolidation.h"
#include "workbench/core/error_log.h"
#include "workbench/core/platform.h"

namespace tervalo {

// What the four commands share: the refusal in restricted mode, the tables of a
// source's total (1..48) and the beep when the consolidated file cannot be written.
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

// The report book's side of a run; the window's side is left to a subclass.
class BookConsolidationHost : public wb::KeptFileConsolidationHost {
 public:
  BookConsolidationHost(ReportBook& book, wb::Beeper& beeper) : book_(book), beeper_(beeper) {}

  bool RestrictedMode() const override;
  void SaveSelectedUnit() override;
  void ReleaseWorkingImage() override;
  bool WorkingImageReleased() const override { return released_; }
  void SelectConsolidatedUnit(int item) override;
  std::string_view DisplayName(int position) const override;
  std::filesystem::path DataFile(int position) const override;
  void ReloadConsolidatedUnit() override;
  void Finish(const wb::ConsolidationMember& member) override;

 protected:
  // The book keeps the file just written for the rest of the command.
  wb::KeptFile& Kept() override { return book_.keptFile(); }
  // The Forma 1-EM table 1 view.
  virtual void ShowFirstTable() = 0;

  ReportBook& book_;
  wb::Beeper& beeper_;

 private:
  bool released_ = true;
};

// Runs one command on the book's source image and accumulator.
void RunConsolidation(const wb::ConsolidationMember& member, ReportBook& book, BookConsolidationHost& host,
                      wb::ErrorLog& log, wb::Beeper& beeper, wb::MessageBoxes& boxes);

}  // namespace tervalo
