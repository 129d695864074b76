/*
 * Keeps the error window's lines, each stamped with the colour and boldness in effect when it was
 * appended, and tells an optional observer of changes. Saves the lines as the error list file in
 * Windows-1251 with CRLF after every line. A file can be written whole at once, or kept up to date
 * by ErrorListFileWriter, which appends only new lines and rewrites the file after a clear. Also
 * builds check messages capped at kMessageLineCapacity characters.
 */
#include "workbench/core/error_log.h"

#include <stdexcept>

#include "workbench/core/cp1251.h"
#include "workbench/system/file_io.h"

namespace wb {

void ErrorLog::Append(std::string_view line) {
  lines_.push_back({std::string(line), colour_, bold_});
  if (observer_ != nullptr) observer_->LineAppended(lines_.back());
}

// clears_ lets a writer notice a clear even after the log has regrown past the line count it last
// wrote.
void ErrorLog::Clear() {
  lines_.clear();
  ++clears_;
  if (observer_ != nullptr) observer_->Cleared();
}

// Lines are joined by '\n' with no trailing newline. An empty log gives an empty string.
std::string ErrorLog::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i].text;
  }
  return text;
}

// The size is always stored, but the observer is told only when it differs from the size last
// told.
void ErrorLog::SetFontSize(int points) {
  fontSize_ = points;
  if (observer_ == nullptr || points == toldFontSize_) return;
  toldFontSize_ = points;
  observer_->FontSizeChanged(points);
}

namespace {

[[noreturn]] void ThrowCannotCreate(const std::filesystem::path& path) {
  throw std::runtime_error("Cannot create file \"" + path.string() + "\"");
}

std::string LinesBytes(const ErrorLog& log, std::size_t first) {
  std::string bytes;
  const std::vector<ErrorLine>& lines = log.Lines();
  for (std::size_t i = first; i < lines.size(); ++i) {
    bytes += cp1251::Encode(lines[i].text);
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace

std::string ErrorListFileBytes(const ErrorLog& log) { return LinesBytes(log, 0); }

void WriteErrorListFile(const ErrorLog& log, const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kErrorListFileName;
  if (!WriteFileAtomically(path, ErrorListFileBytes(log))) ThrowCannotCreate(path);
}

ErrorListFileWriter::ErrorListFileWriter(std::filesystem::path folder) : path_(std::move(folder) / kErrorListFileName) {}

ErrorListFileWriter::~ErrorListFileWriter() { Close(); }

void ErrorListFileWriter::Close() {
  file_.Sync();
  file_.Close();
}

// Closing the file makes the next Write take the full-replacement branch. The throw reports the
// failure to the caller.
void ErrorListFileWriter::Fail() {
  Close();
  linesWritten_ = bytesWritten_ = 0;
  ThrowCannotCreate(path_);
}

void ErrorListFileWriter::Write(const ErrorLog& log) {
  const std::size_t lines = log.Lines().size();
  // A log shorter than what was written also means it changed under the writer, so appending alone
  // would be wrong.
  if (!file_.IsOpen() || log.Clears() != clears_ || lines < linesWritten_) {
    // The first write, or the log was cleared: the whole file, replaced.
    Close();
    const std::string bytes = ErrorListFileBytes(log);
    if (!WriteFileAtomically(path_, bytes)) Fail();
    if (!file_.OpenToAppend(path_)) Fail();
    linesWritten_ = lines;
    bytesWritten_ = bytes.size();
    clears_ = log.Clears();
    return;
  }
  // Appends only the lines added since the last write, so the file keeps the same content a full
  // rewrite would give.
  const std::string bytes = LinesBytes(log, linesWritten_);
  if (!file_.Write(bytes)) {
    // Back to what the last write left, as a failed replacement would leave it.
    if (!file_.TruncateTo(bytesWritten_)) {}
    Fail();
  }
  linesWritten_ = lines;
  bytesWritten_ += bytes.size();
}

// Counts code points, not bytes, and stops before the one that would pass kMessageLineCapacity.
// Whole UTF-8 sequences are copied, so a multi-byte letter is never split. Example: pieces "ab"
// and "Я" count 3 characters in 4 bytes.
std::string BuildMessageLine(std::initializer_list<std::string_view> pieces) {
  std::string line;
  std::size_t characters = 0;
  for (const std::string_view piece : pieces) {
    std::size_t pos = 0;
    while (pos < piece.size()) {
      if (characters == kMessageLineCapacity) return line;
      const std::size_t start = pos;
      cp1251::NextCodePoint(piece, pos);
      line.append(piece.substr(start, pos - start));
      ++characters;
    }
  }
  return line;
}

// The line and a " " spacer after it take the colour already set. Only lines appended later are
// red.
void AppendMessageLine(ErrorLog& log, std::string_view line, bool counted) {
  log.Append(line);
  if (counted) log.RaiseGross();
  log.Append(" ");
  log.SetColour(LineColour::Red);
}

void AddCheckMessage(ErrorLog& log, MessageText t1, MessageNumber n1, MessageText t2) {
  AppendMessageLine(log, BuildMessageLine({t1.text(), n1.text(), t2.text()}));
}

void AddCheckMessage2(ErrorLog& log, MessageText t1, MessageNumber n1, MessageText t2, MessageNumber n2,
                      MessageText t3) {
  AppendMessageLine(log, BuildMessageLine({t1.text(), n1.text(), t2.text(), n2.text(), t3.text()}));
}

void AddCheckMessage3(ErrorLog& log, MessageText t1, MessageNumber n1, MessageText t2, MessageNumber n2,
                      MessageText t3, MessageNumber n3, MessageText t4) {
  AppendMessageLine(log,
                    BuildMessageLine({t1.text(), n1.text(), t2.text(), n2.text(), t3.text(), n3.text(), t4.text()}));
}

void AddCheckMessage4(ErrorLog& log, MessageText t1, MessageNumber n1, MessageText t2, MessageNumber n2,
                      MessageText t3, MessageNumber n3, MessageText t4, MessageNumber n4, MessageText t5) {
  AppendMessageLine(log, BuildMessageLine({t1.text(), n1.text(), t2.text(), n2.text(), t3.text(), n3.text(),
                                           t4.text(), n4.text(), t5.text()}));
}

// Unlike AddCheckMessage2, three texts come before the first number; pieces join in argument
// order.
void AddCheckMessageText(ErrorLog& log, MessageText t1, MessageText t2, MessageText t3, MessageNumber n1,
                         MessageText t4, MessageNumber n2, MessageText t5) {
  AppendMessageLine(log,
                    BuildMessageLine({t1.text(), t2.text(), t3.text(), n1.text(), t4.text(), n2.text(), t5.text()}));
}

}  // namespace wb
