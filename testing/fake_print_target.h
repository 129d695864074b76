#pragma once
// A print target that keeps a copy of every document it was given, page by page,
// and of every text, and fails as told.
#include <QTextDocument>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/gui/print_page.h"
#include "workbench/gui/print_target.h"

namespace testing_fakes {

class FakePrintTarget : public wb::gui::PrintTarget {
 public:
  std::string Print(const std::vector<const wb::gui::PrintPage*>& pages) override {
    if (!failure.empty()) return failure;
    std::vector<wb::gui::PrintPage>& document = documents.emplace_back();
    for (const wb::gui::PrintPage* page : pages) document.push_back(*page);
    return {};
  }
  std::string PrintText(const QTextDocument& text, std::string_view name) override {
    if (!failure.empty()) return failure;
    texts.push_back({std::string(name), text.toPlainText().toStdString()});
    return {};
  }
  struct Text {
    std::string name;
    std::string plain;  // the text's lines joined by "\n"
  };
  std::string failure;  // not empty: nothing is printed and this is the reason
  std::vector<std::vector<wb::gui::PrintPage>> documents;
  std::vector<Text> texts;
};

}  // namespace testing_fakes
