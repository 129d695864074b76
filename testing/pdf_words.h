#pragma once
// The words of a PDF file with their boxes, as pdftotext -bbox finds them, and the
// pairs of words whose boxes overlap.
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "testing/pdf_text.h"

namespace testing_fakes {

struct PdfWord {
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

inline std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf) {
  const std::string html = CommandOutput("pdftotext -bbox -enc UTF-8 '" + pdf.string() + "' -");
  static const std::regex kItem(
      R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  int page = 0;
  for (std::sregex_iterator it(html.begin(), html.end(), kItem), end; it != end; ++it) {
    const std::smatch& m = *it;
    if (!m[1].matched) {
      ++page;
      continue;
    }
    words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
  }
  return words;
}

// "page n: word1 / word2" for every two words of one page whose boxes overlap.
inline std::vector<std::string> OverlappingWords(const std::vector<PdfWord>& words) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j) {
      const PdfWord& a = words[i];
      const PdfWord& b = words[j];
      if (a.page != b.page) continue;
      if (std::min(a.xMax, b.xMax) > std::max(a.xMin, b.xMin) && std::min(a.yMax, b.yMax) > std::max(a.yMin, b.yMin))
        found.push_back("page " + std::to_string(a.page) + ": " + a.text + " / " + b.text);
    }
  return found;
}

}  // namespace testing_fakes
