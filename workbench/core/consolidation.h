#pragma once
// Consolidation: the data files of many units added up cell by cell into the data
// file of a consolidated unit, with the sources that were missing or empty listed in
// the error window. One engine for both programs: a program describes each of its
// consolidation commands as a ConsolidationMember and does what lies around the sums
// (saving, loading, the selector, the window) through a ConsolidationHost.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "workbench/core/error_log.h"
#include "workbench/system/file_io.h"
#include "workbench/core/platform.h"
#include "workbench/system/read_ahead.h"

namespace wb {

struct Tone {
  int frequencyHz = 0;
  int durationMs = 0;  // 0: no sound at all
};

// Consolidation-list positions first..last, in that order.
struct UnitRange {
  int first = 0;
  int last = -1;
};

// How the sums reach the consolidated unit's file.
enum class ResultStorage {
  WholeAccumulator,  // the whole accumulator replaces the file
  SummedTablesOnly,  // the summed tables replace those of the existing file; the rest of it stays
};

// One consolidation command.
struct ConsolidationMember {
  // Run whole (after this member's refusal test, before its own steps), or null.
  const ConsolidationMember* runsFirst = nullptr;
  // The ordinary save of the selected unit runs before the refusal test.
  bool savesBeforeRefusal = false;
  // Refused while the program is in restricted mode.
  bool refusedInRestrictedMode = true;

  int target = 0;      // consolidation-list position of the consolidated unit
  int targetItem = 0;  // the selector item that shows it
  std::span<const UnitRange> sources{};
  int firstTable = 1;  // the tables summed, and set back to zero at the end
  int lastTable = 1;
  ResultStorage storage = ResultStorage::WholeAccumulator;

  Tone emptySourceBeep{};
  int errorWindowFontSize = 12;
  LineColour errorWindowColour = LineColour::Green;
  bool errorWindowTakesFocus = false;
  std::string_view heading{};
  // The lines under the display name of a source whose total is 0.
  std::span<const std::string_view> emptySourceLines{};
  // The host shows the first table once the run is over.
  bool showsFirstTableAtEnd = false;
  // The host gives the error window the focus once the run is over.
  bool errorWindowFocusedAtEnd = false;
  // A progress bar over the sources (maximum 0: none): shown with this range once the
  // consolidated unit is selected, moved by the host before each source and hidden
  // by it at the end.
  struct Progress {
    int minimum = 0;
    int maximum = 0;
  } progress{};
};

// What the members of one program share.
struct ConsolidationFamily {
  std::string_view refusal{};  // the message of a command refused in restricted mode
  Tone failedWriteBeep{};      // the consolidated file could not be written
};

// How a program tells an empty report, which is how the engine tells an empty source:
// the total of tables firstTable..lastTable as the program adds it (Total: a double
// added cell by cell in file order, tables outermost, then columns, then rows; or the
// exact sum of 32-bit figures), and the program's decision on that total.
template <typename Total>
struct EmptyReportTest {
  int firstTable = 1;
  int lastTable = 1;
  std::function<bool(Total)> isEmpty;
};

// What a program does around the sums.
class ConsolidationHost {
 public:
  virtual ~ConsolidationHost() = default;

  virtual bool RestrictedMode() const = 0;
  // The ordinary save of the selected unit.
  virtual void SaveSelectedUnit() = 0;
  // The first step of a run: the figures shown are saved as usual, then the working
  // image is cleared and left without an owner.
  virtual void ReleaseWorkingImage() = 0;
  // Whether the last ReleaseWorkingImage let the image go: false when the figures
  // shown could not be saved; the run then stops and leaves them as they are.
  virtual bool WorkingImageReleased() const { return true; }
  virtual void ShowErrorWindow(bool takeFocus) = 0;
  // The selector shows the consolidated unit's item; the unit switch does not run.
  virtual void SelectConsolidatedUnit(int item) = 0;
  // The member's progress bar appears, with its range (only for a member that has one).
  virtual void ShowProgress(int minimum, int maximum) {
    (void)minimum;
    (void)maximum;
  }
  // Before each source is read.
  virtual void SourceStarting(int position) { (void)position; }
  virtual std::string_view DisplayName(int position) const = 0;
  virtual std::filesystem::path DataFile(int position) const = 0;
  // The consolidated unit's file loaded into the working image and shown.
  virtual void ReloadConsolidatedUnit() = 0;
  // The file at position was just written with bytes; empty bytes: its write failed.
  // The host may keep the bytes for the rest of the command (its reload, a source
  // read, a save of the same figures) instead of going to the file again.
  virtual void ResultWritten(int position, std::span<const std::byte> bytes) {
    (void)position;
    (void)bytes;
  }
  // The consolidated unit's file could not be written (after the family's tone):
  // error is the reason, an errno.
  virtual void ResultNotWritten(const std::filesystem::path& file, int error) {
    (void)file;
    (void)error;
  }
  // Fills dest with the figures of the source at position when the host keeps its
  // file's bytes (as a read of the file would fill it); false: the file is read.
  virtual bool ReadKeptSource(int position, std::span<std::byte> dest) {
    (void)position;
    (void)dest;
    return false;
  }
  // Whether ReadKeptSource would fill the figures of the source at position: its file
  // need not be read ahead.
  virtual bool KeepsSource(int position) { return ReadKeptSource(position, {}); }
  // The last step of a run, when the accumulator is zero again.
  virtual void Finish(const ConsolidationMember& member) = 0;
};

// A host whose program keeps the file the running command has just written
// (KeptFile): later steps take those figures from memory.
class KeptFileConsolidationHost : public ConsolidationHost {
 public:
  void ResultWritten(int position, std::span<const std::byte> bytes) override {
    keptPosition_ = bytes.empty() ? -1 : position;
    if (bytes.empty())
      Kept().Forget();
    else
      Kept().Keep(DataFile(position), bytes);
  }
  // Only the file of the position written last can be kept: the others are read
  // without naming their file twice.
  bool ReadKeptSource(int position, std::span<std::byte> dest) override {
    return position == keptPosition_ && Kept().ReadInto(DataFile(position), dest);
  }

 protected:
  virtual KeptFile& Kept() = 0;

 private:
  int keptPosition_ = -1;
};

// ---- helpers of the engine (consolidation.cpp) ----

// Where the cells of an image of doubles lie: element distances between tables and
// between columns; columns and rows count from 1.
struct CellLayout {
  int columns = 0;
  int rows = 0;
  std::size_t tableStride = 0;
  std::size_t columnStride = 0;
};

// One pass over a source of doubles: accumulator[t, c, r] += source[t, c, r] for
// tables addFirst..addLast, and the source's total over tables totalFirst..totalLast,
// added cell by cell in a double in file order (tables outermost, then columns, then
// rows).
double AddSourceTables(double* accumulator, const double* source, const CellLayout& layout, int addFirst,
                       int addLast, int totalFirst, int totalLast);
// The same for 32-bit integers: the accumulator's cells wrap around, and the total is
// exact.
std::int64_t AddSourceTables(std::int32_t* accumulator, const std::int32_t* source, const CellLayout& layout,
                             int addFirst, int addLast, int totalFirst, int totalLast);

// The heading block of the error window, the line of a missing source and the lines
// of an empty one.
void BeginSourceList(ErrorLog& log, const ConsolidationMember& member, ConsolidationHost& host);
void ListMissingSource(ErrorLog& log, std::string_view displayName);
void ListEmptySource(ErrorLog& log, const ConsolidationMember& member, std::string_view displayName);

// ---- the engine ----

// Sources of fewer bytes are read on the spot: handing each over from another thread
// would cost about what its read costs.
inline constexpr std::size_t kReadAheadFromBytes = 256 * 1024;

// Image is a wb::ReportImage: cells of a floating type are added as they are, integer
// cells as 32-bit integers that wrap around. A source is empty when the program's test
// finds its total empty. With a ReadAhead of the image's size, the sources' files are
// read on its thread while the one before is added; the run leaves what it leaves
// without (the source image ends holding the last source, as it would).
template <typename Image>
class Consolidation {
  using Cell = typename Image::CellType;
  static_assert(std::is_same_v<Cell, double> || std::is_same_v<Cell, std::int32_t>,
                "cells are doubles or 32-bit integers");

 public:
  // A source's total: in a double for doubles, exact for integers.
  using Total = std::conditional_t<std::is_same_v<Cell, double>, double, std::int64_t>;

  Consolidation(const ConsolidationFamily& family, EmptyReportTest<Total> emptyTest, Image& source,
                Image& accumulator, ConsolidationHost& host, ErrorLog& log, Beeper& beeper, MessageBoxes& boxes,
                ReadAhead* readAhead = nullptr)
      : family_(family),
        emptyTest_(std::move(emptyTest)),
        source_(source),
        accumulator_(accumulator),
        host_(host),
        log_(log),
        beeper_(beeper),
        boxes_(boxes),
        readAhead_(readAhead != nullptr && readAhead->bytes() == Image::kBytes ? readAhead : nullptr) {}

  // Runs one command: the refusal test, then the command's steps.
  void Run(const ConsolidationMember& member) {
    // Every file written is synced before its rename; the folder once, at the end.
    FolderSyncBatch folderSync;
    if (member.savesBeforeRefusal) host_.SaveSelectedUnit();
    if (member.refusedInRestrictedMode && host_.RestrictedMode()) {
      boxes_.Show(family_.refusal);
      return;
    }
    // The sums and the sources fill the two images: their memory comes in one step.
    accumulator_.MakePresent();
    source_.MakePresent();
    RunSteps(member);
  }

 private:
  // False when the run stopped at the release of the working image.
  bool RunSteps(const ConsolidationMember& member) {
    if (member.runsFirst != nullptr && !RunSteps(*member.runsFirst)) return false;
    // A step that an exception stops (no memory, say) leaves its tables zero in both
    // images all the same, as every run must find them.
    struct ZeroedWhenStopped {
      Consolidation& run;
      const ConsolidationMember& member;
      const int exceptions = std::uncaught_exceptions();
      ~ZeroedWhenStopped() {
        if (std::uncaught_exceptions() > exceptions) run.ZeroTables(member);
      }
    } zeroedWhenStopped{*this, member};
    host_.ReleaseWorkingImage();
    if (!host_.WorkingImageReleased()) return false;
    BeginSourceList(log_, member, host_);
    host_.SelectConsolidatedUnit(member.targetItem);
    if (member.progress.maximum > 0) host_.ShowProgress(member.progress.minimum, member.progress.maximum);
    if (readAhead_ != nullptr)
      AddSourcesReadAhead(member);
    else
      for (const UnitRange& range : member.sources)
        for (int position = range.first; position <= range.last; ++position) AddSource(member, position);
    if (int error = 0; !WriteResult(member, error)) {
      Sound(family_.failedWriteBeep);
      host_.ResultNotWritten(host_.DataFile(member.target), error);
    }
    host_.ReloadConsolidatedUnit();
    ZeroTables(member);
    host_.Finish(member);
    return true;
  }

  // Sets the tables the step sums back to zero in both images.
  void ZeroTables(const ConsolidationMember& member) {
    accumulator_.ZeroTables(member.firstTable, member.lastTable);
    source_.ZeroTables(member.firstTable, member.lastTable);
  }

  void AddSource(const ConsolidationMember& member, int position) {
    host_.SourceStarting(position);
    ReadAndAdd(member, position);
  }

  // The source's figures into the source image, from the host or its file, then added.
  void ReadAndAdd(const ConsolidationMember& member, int position) {
    if (!host_.ReadKeptSource(position, Bytes(source_)) && !ReadDataFile(host_.DataFile(position), Bytes(source_))) {
      ListMissingSource(log_, host_.DisplayName(position));
      return;
    }
    AddRead(member, position, &source_[0]);
  }

  // The same for every source, their files read ahead; a source the host keeps is
  // taken from it when its turn comes, as above.
  void AddSourcesReadAhead(const ConsolidationMember& member) {
    std::vector<int> positions;
    std::vector<std::filesystem::path> files;
    for (const UnitRange& range : member.sources)
      for (int position = range.first; position <= range.last; ++position) {
        positions.push_back(position);
        files.push_back(host_.KeepsSource(position) ? std::filesystem::path() : host_.DataFile(position));
      }
    struct Stopped {
      ReadAhead& readAhead;
      ~Stopped() { readAhead.Stop(); }
    } stopped{*readAhead_};
    readAhead_->Start(std::move(files));
    std::span<const std::byte> last;
    for (const int position : positions) {
      host_.SourceStarting(position);
      const ReadAhead::File file = readAhead_->Take();
      last = file.bytes;
      if (file.bytes.empty())
        ReadAndAdd(member, position);
      else if (!file.opened)
        ListMissingSource(log_, host_.DisplayName(position));
      else
        AddRead(member, position, reinterpret_cast<const Cell*>(file.bytes.data()));
    }
    // The source image holds the last source, as a read into it would leave it.
    if (!last.empty()) std::memcpy(&source_[0], last.data(), Image::kBytes);
  }

  // Adds a source that was read, cells in the image's shape, and lists it when empty.
  void AddRead(const ConsolidationMember& member, int position, const Cell* cells) {
    // An empty source is added all the same: its fractions still count.
    if (AddAndTellEmpty(member, cells)) {
      Sound(member.emptySourceBeep);
      ListEmptySource(log_, member, host_.DisplayName(position));
    }
  }

  // Adds the source's summed tables into the accumulator and tells whether the
  // source is empty, as the program tells an empty report.
  bool AddAndTellEmpty(const ConsolidationMember& member, const Cell* cells) {
    return emptyTest_.isEmpty(AddSourceTables(&accumulator_[0], cells, Layout(), member.firstTable, member.lastTable,
                                              emptyTest_.firstTable, emptyTest_.lastTable));
  }

  // False when the result was not written; error then holds the reason (an errno).
  bool WriteResult(const ConsolidationMember& member, int& error) {
    const std::filesystem::path path = host_.DataFile(member.target);
    if (member.storage == ResultStorage::WholeAccumulator) return WriteAndTell(member.target, path, accumulator_, error);
    // Only the summed tables change: the rest comes from the file as it is. A file
    // that exists but cannot be read is not replaced.
    auto result = std::make_unique<Image>();
    if (!host_.ReadKeptSource(member.target, Bytes(*result)) && !ReadDataFile(path, Bytes(*result))) {
      const int readError = errno;
      std::error_code ec;
      if (std::filesystem::exists(path, ec)) {
        error = std::filesystem::is_directory(path, ec) ? EISDIR : readError;
        host_.ResultWritten(member.target, {});
        return false;
      }
    }
    ForEachCell(member.firstTable, member.lastTable, [&](std::size_t i) { (*result)[i] = accumulator_[i]; });
    return WriteAndTell(member.target, path, *result, error);
  }

  // Writes the result and tells the host what the file now holds.
  bool WriteAndTell(int position, const std::filesystem::path& path, Image& image, int& error) {
    const bool written = WriteFileAtomically(path, std::as_bytes(Bytes(image)), &error);
    host_.ResultWritten(position, written ? std::span<const std::byte>(Bytes(image)) : std::span<const std::byte>());
    return written;
  }

  void Sound(const Tone& tone) {
    if (tone.durationMs > 0) beeper_.Beep(tone.frequencyHz, tone.durationMs);
  }

  // Calls f with the element index of every cell (t, c, r) of tables first..last,
  // columns and rows from 1, in file order.
  template <typename F>
  static void ForEachCell(int first, int last, F&& f) {
    for (int t = first; t <= last; ++t)
      for (int c = 1; c <= Image::kColumns; ++c) {
        const std::size_t base = Image::Index(t, c, 1);
        for (std::size_t r = 0; r < static_cast<std::size_t>(Image::kRows); ++r) f(base + r);
      }
  }

  static constexpr CellLayout Layout() {
    return {Image::kColumns, Image::kRows, Image::Index(1, 0, 0), Image::Index(0, 1, 0)};
  }

  static std::span<std::byte> Bytes(Image& image) {
    return std::as_writable_bytes(std::span<Cell>(&image[0], Image::kElements));
  }

  const ConsolidationFamily& family_;
  EmptyReportTest<Total> emptyTest_;
  Image& source_;
  Image& accumulator_;
  ConsolidationHost& host_;
  ErrorLog& log_;
  Beeper& beeper_;
  MessageBoxes& boxes_;
  ReadAhead* readAhead_;
};

}  // namespace wb
