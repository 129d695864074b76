#pragma once
// What poppler's tools read from a PDF that a test had printed.
#include <cstdio>
#include <filesystem>
#include <string>

namespace testing_fakes {

// The standard output of a shell command.
inline std::string CommandOutput(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  ::pclose(pipe);
  return text;
}

// The PDF's text as pdftotext reads it, in UTF-8, pages ending in "\f". Raw: in the
// order it was drawn, a hyphen at the end of a line kept.
inline std::string PdfText(const std::filesystem::path& pdf, bool raw = false) {
  return CommandOutput(std::string("pdftotext ") + (raw ? "-raw " : "") + "-enc UTF-8 '" + pdf.string() + "' -");
}

// A text without its white space: lines and the text of a PDF that wraps them (within
// a word after a hyphen too) come out alike.
inline std::string WithoutWhiteSpace(const std::string& text) {
  std::string kept;
  for (const char c : text)
    if (c != ' ' && c != '\n' && c != '\f' && c != '\r' && c != '\t') kept += c;
  return kept;
}

}  // namespace testing_fakes
