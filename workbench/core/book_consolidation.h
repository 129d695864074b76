#pragma once
// A consolidation run on a report book: the book's side of the engine's host (the
// saves, the clearing, the selector and the reload go through the book; the file the
// command has just written is kept by it) and the run itself. The book's profile
// names the consolidation list (ConsolidationName, ConsolidationFileName: see
// BookProfile). What the window adds (the error window, the progress bar, a view at the end) is left
// to a subclass.
#include <exception>
#include <filesystem>
#include <string_view>
#include <type_traits>
#include <utility>

#include "workbench/core/consolidation.h"
#include "workbench/core/error_log.h"
#include "workbench/core/platform.h"
#include "workbench/core/report_book.h"

namespace wb {

template <BookProfile Profile>
class BookConsolidationHost : public KeptFileConsolidationHost {
 public:
  using Book = ReportBook<Profile>;

  explicit BookConsolidationHost(Book& book) : book_(book) {}

  bool RestrictedMode() const override { return book_.state().RestrictedMode; }
  void SaveSelectedUnit() override { book_.SaveUnitReport(); }
  void ReleaseWorkingImage() override {
    // Figures whose save failed stay on screen with their owner: the run stops.
    released_ = book_.SaveUnitReportBeforeReplacing();
    if (!released_) return;
    book_.ClearReport();
    // Without an owner, a later unit switch does not save the sums shown.
    book_.DisownWorkingImage();
  }
  bool WorkingImageReleased() const override { return released_; }
  void SelectConsolidatedUnit(int item) override { book_.SelectUnit(item); }
  std::string_view DisplayName(int position) const override { return book_.profile().ConsolidationName(position); }
  std::filesystem::path DataFile(int position) const override {
    return book_.workFolder() / book_.profile().ConsolidationFileName(position, book_.state());
  }
  void ReloadConsolidatedUnit() override { book_.LoadUnitReport(); }
  void ResultNotWritten(const std::filesystem::path& file, int error) override { book_.WriteFailed(file, error); }
  void Finish(const ConsolidationMember& member) override {
    book_.ConsolidationFinished();
    if (member.progress.maximum > 0) HideProgress();
    if (member.showsFirstTableAtEnd) {
      // The view shapes and reads the grid as it stands.
      book_.ReleaseGrid();
      ShowFirstTable();
      book_.HoldGrid();
    }
    if (member.errorWindowFocusedAtEnd) FocusErrorWindow();
  }

 protected:
  // The book keeps the file just written for the rest of the command.
  KeptFile& Kept() override { return book_.keptFile(); }
  // The end of a run, as the member asks: the progress bar goes, the first table is
  // shown, the error window takes the focus.
  virtual void HideProgress() {}
  virtual void ShowFirstTable() {}
  virtual void FocusErrorWindow() {}

  Book& book_;

 private:
  bool released_ = true;
};

// Whether a consolidation of images of bytes bytes reads its sources ahead: large
// ones, where the process may run on a second processor.
inline bool ReadsAhead(std::size_t bytes) { return bytes >= kReadAheadFromBytes && ReadAhead::HasSecondProcessor(); }

// Makes ready what the first run of a consolidation on the book would otherwise make
// while its user waits: the memory of the source image and the accumulator, room for
// the file it keeps, and, where sources are read ahead, the buffers and threads that
// read them. What any run computes, reads or writes is the same either way. Nothing
// here may end the program: what cannot be made ready now (no memory, no thread to be
// had) the run makes itself, and tells of it as it always has.
template <BookProfile Profile>
void PrepareConsolidation(ReportBook<Profile>& book) {
  using Image = typename Profile::Image;
  book.images().SourceImage.MakePresent();
  book.images().Accumulator.MakePresent();
  try {
    book.keptFile().Reserve(Image::kBytes);
    if (ReadsAhead(Image::kBytes)) book.readAhead().Prepare();
  } catch (const std::exception&) {
  }
}

// Runs one command of family on the book's source image and accumulator. A source is
// empty as the program tells an empty report, on the total of the same tables.
template <BookProfile Profile>
void RunBookConsolidation(const ConsolidationFamily& family, const ConsolidationMember& member,
                          ReportBook<Profile>& book, ConsolidationHost& host, ErrorLog& log, Beeper& beeper,
                          MessageBoxes& boxes) {
  auto& images = book.images();
  // What the command wrote is kept only while it runs, and the grid, emptied and
  // filled at each step, is filled once at its end.
  struct Held {
    ReportBook<Profile>& book;
    explicit Held(ReportBook<Profile>& b) : book(b) { book.HoldGrid(); }
    ~Held() {
      book.ReleaseGrid();
      book.keptFile().Forget();
    }
  } held{book};
  using Image = typename Profile::Image;
  using Total = typename Consolidation<Image>::Total;
  static_assert(std::is_same_v<Total, typename Profile::Total>, "a source's total is the program's report total");
  const Profile& profile = book.profile();
  EmptyReportTest<Total> emptyTest{
      .firstTable = 1, .lastTable = Profile::kImageTables, .isEmpty = [&profile](Total total) {
        return profile.IsEmpty(total);
      }};
  ReadAhead* readAhead = ReadsAhead(Image::kBytes) ? &book.readAhead() : nullptr;
  Consolidation<Image>(family, std::move(emptyTest), images.SourceImage, images.Accumulator, host, log, beeper, boxes,
                       readAhead)
      .Run(member);
}

}  // namespace wb
