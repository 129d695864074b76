#pragma once
// brannoc's profile of the shared report book (workbench/core/report_book.h), and the
// book made with it.
#include <cstdint>
#include <string>
#include <string_view>

#include "complaints/model/state.h"
#include "workbench/core/cell_number.h"
#include "workbench/core/report_book.h"
#include "workbench/core/report_view.h"

namespace brannoc {

struct BrannocProfile {
  using Image = BrannocImage;
  using Images = ReportImages;
  using State = BrannocState;
  static constexpr int kImageBlocks = brannoc::kImageBlocks;
  static constexpr int kImageTables = kImageBlocks;
  // Whole numbers are written in full.
  static constexpr bool kCellTextReadsBack = true;

  std::int32_t ParseCell(std::string_view text) const { return wb::ParseWholeCell(text); }
  std::string FormatCell(std::int32_t value) const { return wb::FormatWholeCell(value); }
  // The unit's file, the same in every month.
  std::string FileName(int unit, const State& state) const;
  // A unit of the consolidation list (ConsolidationUnitList): its name, and its file.
  std::string_view ConsolidationName(int position) const;
  std::string ConsolidationFileName(int position, const State& state) const;
  // The ordinary save writes the selected unit whatever it is.
  static bool SaveRefused(int) { return false; }
  // The exact total of blocks 1..5; the commands take its low 32 bits as a signed
  // number, and only a total of exactly 0 is an empty report (a total whose low 32
  // bits alone are 0 is not).
  using Total = std::int64_t;
  Total Sum(const Image& image) const;
  std::int32_t AsInteger(Total total) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(total)));
  }
  bool IsEmpty(Total total) const { return total == 0; }
  void WorkingTotalTaken(State&, Total) const {}
  void SwitchBegins(State&) const {}
  // Leaving always saves.
  void Happened(State&, wb::FiguresEvent) const {}
  bool LeavingSaves(const State&) const { return true; }
  // The forms show their layouts as they are.
  void ViewBegins(const wb::ViewLayout&, State&) const {}
  wb::ViewGeometry Geometry(const wb::ViewLayout& layout, const State&) const {
    return {layout.width, layout.height, layout.column0Width};
  }
  std::string ShownText(std::string_view text) const { return std::string(text); }
};

using ReportBook = wb::ReportBook<BrannocProfile>;

}  // namespace brannoc
