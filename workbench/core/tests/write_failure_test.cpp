/*
 * Checks the messages shown when a report file cannot be written: the reason picked for each
 * errno, the leave-without-saving question built on that same message, and the note added to the
 * error log.
 */
#include "workbench/core/write_failure.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "workbench/core/cp1251.h"
#include "workbench/core/error_log.h"

namespace wb {
namespace {

TEST(WriteFailureTest, TheMessageNamesTheFileAndTheReason) {
  struct Case {
    int error;
    const char* reason;
  };
  // Both disk-full errors share one reason and the three permission errors another; an errno with
  // no wording of its own is given by its number, as EIO gives 5.
  const Case cases[] = {
      {ENOSPC, "diskdə boş yer yoxdur"},       {EDQUOT, "diskdə boş yer yoxdur"},
      {EACCES, "qovluğa yazmağa icazə yoxdur"}, {EPERM, "qovluğa yazmağa icazə yoxdur"},
      {EROFS, "qovluğa yazmağa icazə yoxdur"},  {EISDIR, "faylın yerində qovluq var"},
      {EIO, "sistem xətası 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const WriteFailure failure{"BAKI10.dat", c.error};
    EXPECT_EQ(WriteFailureMessage(failure),
              std::string("Hesabat yadda saxlanılmadı: BAKI10.dat faylı yazıla bilmədi (") + c.reason + ").");
    EXPECT_EQ(LeaveUnsavedQuestion(failure),
              WriteFailureMessage(failure) + " Proqramdan yadda saxlamadan çıxılsın?");
  }
}

// The note is written as the check's own lines are: in the forms' font it reads as
// the national letters, and in "Sehvler.txt" it is Windows-1251.
TEST(WriteFailureTest, TheCheckNoteIsARedLineInTheChecksOwnLetters) {
  ErrorLog log;
  // Blue is set first so that the test shows the note's line is red on its own while the log's
  // current colour stays as it was.
  log.SetColour(LineColour::Blue);
  AppendUnsavedCheckNote(log, {"BAKI10.dat", EISDIR});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].colour, LineColour::Red);
  EXPECT_EQ(log.Colour(), LineColour::Blue);
  EXPECT_EQ(cp1251::ToDisplay(log.Lines()[0].text),
            "Diqqət !! Hesabat BAKI10.dat faylına yazılmadı: aşağıdakı siyahı faylda olmayan rəqəmlər haqqındadır !!");
}

}  // namespace
}  // namespace wb
