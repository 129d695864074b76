#pragma once
// A write of a unit's data file that failed, and the words that tell the user of it:
// the message, the question on leaving and the note above a check's lines. The same
// texts serve both programs.
#include <string>

namespace wb {

class ErrorLog;

struct WriteFailure {
  std::string file;  // the file's name in the working folder
  int error = 0;     // the errno of the step that failed
  bool operator==(const WriteFailure&) const = default;
};

// Why the write failed, in a few words: no space, no permission, a folder in the
// file's place, or the system's error number.
std::string WriteFailureReason(int error);

// The message that tells of the failure: the file and the reason.
std::string WriteFailureMessage(const WriteFailure& failure);

// The question asked when the save before leaving failed: the message, then whether
// to leave without saving.
std::string LeaveUnsavedQuestion(const WriteFailure& failure);

// The line a check puts above its own lines when the save before it failed: the
// lines are about figures the file does not hold. Written as the check's lines are
// (its Cyrillic letters stand for the Windows-1251 bytes the forms' font draws as
// the national letters).
std::string UnsavedCheckNote(const WriteFailure& failure);
// Appends that note in red; the log's colour stays as it was.
void AppendUnsavedCheckNote(ErrorLog& log, const WriteFailure& failure);

}  // namespace wb
