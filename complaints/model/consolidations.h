#pragma once
// brannoc's three consolidation commands as data, and the report book's side of a run.
#include "complaints/model/profile.h"
#include "workbench/core/book_consolidation.h"
#include "workbench/core/consolidation.h"
#include "workbench/core/error_log.h"
#include "workbench/core/platform.h"

namespace brannoc {

// What the three commands share: the beep when the consolidated file cannot be
// written. None is refused in restricted mode. A source is empty as the book tells an
// empty report.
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
using BookConsolidationHost = wb::BookConsolidationHost<BrannocProfile>;

// Runs one command on the book's source image and accumulator.
inline void RunConsolidation(const wb::ConsolidationMember& member, ReportBook& book, BookConsolidationHost& host,
                             wb::ErrorLog& log, wb::Beeper& beeper, wb::MessageBoxes& boxes) {
  wb::RunBookConsolidation(kConsolidationFamily, member, book, host, log, beeper, boxes);
}

}  // namespace brannoc
