#include "workbench/core/error_log.h"

#include <stdexcept>

#include "workbench/core/cp1251.h"
#include "workbench/core/file_io.h"

namespace wb {

void ErrorLog::Append(std::string_view line) {
  lines_.push_back({std::string(line), colour_, bold_});
  if (observer_ != nullptr) observer_->LineAppended(lines_.back());
}

void ErrorLog::Clear() {
  lines_.clear();
  if (observer_ != nullptr) observer_->Cleared();
}

std::string ErrorLog::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines_[i].text;
  }
  return text;
}

void ErrorLog::SetFontSize(int points) {
  fontSize_ = points;
  if (observer_ != nullptr) observer_->FontSizeChanged(points);
}

std::string ErrorListFileBytes(const ErrorLog& log) {
  std::string bytes;
  for (const ErrorLine& line : log.Lines()) {
    bytes += cp1251::Encode(line.text);
    bytes += "\r\n";
  }
  return bytes;
}

void WriteErrorListFile(const ErrorLog& log, const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kErrorListFileName;
  if (!WriteFileAtomically(path, ErrorListFileBytes(log)))
    throw std::runtime_error("Cannot create file \"" + path.string() + "\"");
}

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

void AddCheckMessageText(ErrorLog& log, MessageText t1, MessageText t2, MessageText t3, MessageNumber n1,
                         MessageText t4, MessageNumber n2, MessageText t5) {
  AppendMessageLine(log,
                    BuildMessageLine({t1.text(), t2.text(), t3.text(), n1.text(), t4.text(), n2.text(), t5.text()}));
}

}  // namespace wb
