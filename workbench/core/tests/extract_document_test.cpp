/*
 * Checks the number formats and the document bytes of wb::ExtractDocument. FormatFixed must match
 * printf's "%*.*f" for every value and width tried, and FormatWhole right-aligns without ever
 * cutting digits. Document text is Windows-1251 with CRLF line ends. WriteTo either replaces the
 * whole file or returns false and leaves the target alone.
 */
#include "workbench/core/extract_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "testing/temp_folder.h"

namespace {

using testing_fakes::TempFolder;

// The reference output. 400 characters hold the widest case here: -1e300 with two decimals needs
// 305, that is the sign, 301 digits, the point and 2 decimals.
std::string CFormat(double value, int width, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

TEST(ExtractDocumentFormats, FixedIsWhatTheCLibraryWrites) {
  // Ties of the binary value round to even; values that only look like ties do not.
  const double values[] = {0, -0.0, 0.25, 0.35, 2.5, 3.5, -0.4, -7.25, 66.65, 12.3000000000000007,
                           123456789.05, 1e20, -1e300, 0.049999999999999996};
  for (const double v : values)
    for (const auto& [width, decimals] : {std::pair{15, 1}, std::pair{3, 0}, std::pair{5, 1}, std::pair{0, 2}})
      EXPECT_EQ(wb::FormatFixed(v, width, decimals), CFormat(v, width, decimals))
          << v << " " << width << " " << decimals;
}

TEST(ExtractDocumentFormats, WholeNumbersAreRightAlignedAndNeverCut) {
  EXPECT_EQ(wb::FormatWhole(7, 2), " 7");
  EXPECT_EQ(wb::FormatWhole(-3, 2), "-3");
  EXPECT_EQ(wb::FormatWhole(123, 2), "123");
  EXPECT_EQ(wb::FormatWhole(0, 3), "  0");
  EXPECT_EQ(wb::FormatWhole(-42), "-42");
  // The int64 minimum has no positive counterpart, yet it must print in full.
  EXPECT_EQ(wb::FormatWhole(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(ExtractDocument, TextsAreWindows1251AndLinesEndWithCrLf) {
  wb::ExtractDocument doc;
  // Whole(5,3) gives "  5". RightAligned("Я",3) pads the letter's one byte with two blanks.
  // Fixed(1.25,5,1) gives "  1.2" because the tie rounds to even.
  doc.Text("Ъ Я").Bar().Whole(5, 3).Bar().RightAligned("Я", 3).Bar().Fixed(1.25, 5, 1).EndLine().EndLine();
  EXPECT_EQ(doc.Bytes(), "\xDA \xDF|  5|  \xDF|  1.2\r\n\r\n");
}

TEST(ExtractDocument, WritingReplacesTheWholeFileOrFailsLeavingItAlone) {
  TempFolder dir;
  const std::filesystem::path file = dir / "eksport.doc";
  // A thousand-byte old file shows that a successful write truncates.
  TempFolder::WriteAll(file, std::string(1000, 'x'));
  wb::ExtractDocument doc;
  doc.Text("a").Bar().EndLine();
  ASSERT_TRUE(doc.WriteTo(file));
  EXPECT_EQ(TempFolder::ReadAll(file), "a|\r\n");

  std::filesystem::create_directory(dir / "folder.doc");
  EXPECT_FALSE(doc.WriteTo(dir / "folder.doc"));
  EXPECT_FALSE(doc.WriteTo(dir / "missing" / "x.doc"));
  // A failed write into a folder's path leaves the folder in place.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.doc"));
}

}  // namespace
