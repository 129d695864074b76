#pragma once
// The fixed names the extracts and the blank-form command use.
#include <string_view>

namespace brannoc {

// The documents, in the working folder.
inline constexpr std::string_view kFormExportDocument = "eksport.doc";
inline constexpr std::string_view kSpecialExtractDocument = "Xususi chxarish.doc";
inline constexpr bool IsExtractDocumentName(std::string_view name) {
  return name == kFormExportDocument || name == kSpecialExtractDocument;
}

// The two blank-form documents, at the update location.
inline constexpr std::string_view kBlankForm1Path = "/brannoc_forma_1.docx";
inline constexpr std::string_view kBlankForm2Path = "/brannoc_forma_2ci_forma.docx";

}  // namespace brannoc
