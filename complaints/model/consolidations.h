#pragma once
// brannoc's three consolidation commands as data, and the report book's side of a run.
#include <filesystem>
#include <string_view>

#include "complaints/model/report_book.h"
#include "workbench/core/consolidation.h"
#include "workbench/core/error_log.h"
#include "workbench/core/platform.h"

namespace brannoc {

// What the three commands share: the blocks of a source's total (1..5) and the beep
// when the consolidated file cannot be written. None is refused in restricted mode.
extern const wb::ConsolidationFamily kConsolidationFamily;

// "Mərkəzi aparat üzrə cəmlə": the central apparatus from its 20 departments, blocks 1..3.
extern const wb::ConsolidationMember kCentralApparatusConsolidation;
// "Respublika üzrə yekun formaları hazırla": the country level, blocks 1..3, from the
// central bodies, the transport police and the district and city offices; runs the
// central apparatus first.
extern const wb::ConsolidationMember kCountryConsolidation;
// "Respublika uzre bu cədvəli hazırla" (F9, hidden): form 1 of the country level,
// stored into the country level's file beside its other blocks.
extern const wb::ConsolidationMember kCountryForm1Consolidation;

// The report book's side of a run; the window's side is left to a subclass.
class BookConsolidationHost : public wb::KeptFileConsolidationHost {
 public:
  explicit BookConsolidationHost(ReportBook& book) : book_(book) {}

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
  // The end of a run: the progress bar goes, the error window takes the focus.
  virtual void HideProgress() = 0;
  virtual void FocusErrorWindow() = 0;

  ReportBook& book_;

 private:
  bool released_ = true;
};

// Runs one command on the book's source image and accumulator.
void RunConsolidation(const wb::ConsolidationMember& member, ReportBook& book, BookConsolidationHost& host,
                      wb::ErrorLog& log, wb::Beeper& beeper, wb::MessageBoxes& boxes);

}  // namespace brannoc
