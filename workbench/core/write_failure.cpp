/*
 * Builds the texts shown for a failed data-file write from a WriteFailure. These are the reason
 * chosen by errno, the message around it, the leave question that extends the message, and a check
 * note in the forms' encoding, which AppendUnsavedCheckNote logs in red.
 */
#include "workbench/core/write_failure.h"

#include <cerrno>

#include "workbench/core/error_log.h"

namespace wb {

std::string WriteFailureReason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "diskdə boş yer yoxdur";
    case EACCES:
    case EPERM:
    case EROFS:
      return "qovluğa yazmağa icazə yoxdur";
    case EISDIR:
      return "faylın yerində qovluq var";
    // Any unlisted error, including 0, falls back to its number.
    default:
      return "sistem xətası " + std::to_string(error);
  }
}

std::string WriteFailureMessage(const WriteFailure& failure) {
  return "Hesabat yadda saxlanılmadı: " + failure.file + " faylı yazıla bilmədi (" + WriteFailureReason(failure.error) +
         ").";
}

std::string LeaveUnsavedQuestion(const WriteFailure& failure) {
  return WriteFailureMessage(failure) + " Proqramdan yadda saxlamadan çıxılsın?";
}

std::string UnsavedCheckNote(const WriteFailure& failure) {
  // "Diqqət !! Hesabat <file> faylına yazılmadı: aşağıdakı siyahı faylda olmayan
  // rəqəmlər haqqındadır !!"
  return "Диггят !! Щесабат " + failure.file + " файлына йазылмады: ашаьыдакы сийащы файлда олмайан рягямляр щаггындадыр !!";
}

void AppendUnsavedCheckNote(ErrorLog& log, const WriteFailure& failure) {
  // The colour is saved first and restored afterwards, so the caller's later lines keep their
  // colour.
  const LineColour colour = log.Colour();
  log.SetColour(LineColour::Red);
  log.Append(UnsavedCheckNote(failure));
  log.SetColour(colour);
}

}  // namespace wb
