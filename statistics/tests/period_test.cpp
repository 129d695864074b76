/*
 * Tests the month-to-period lookups for report months 1 to 12. For each month it checks the file
 * suffixes of the current, previous and two-back periods, the on-screen month labels and the
 * printed month names. It also checks which names count as data files. January is the odd month:
 * it has no printed report month, and its previous-period suffix is the bare comparison key.
 */
#include "statistics/model/period.h"

#include <gtest/gtest.h>

#include "statistics/model/units.h"

namespace tervalo {
namespace {

TEST(ReportPeriod, LookupsByMonth) {
  struct Case {
    int m;
    const char* current;
    const char* previous;
    const char* twoBack;
    const char* label;
    const char* previousViewLabel;
    const char* printedReportMonth;  // nullptr: none
    const char* printedCurrentMonth;
  };
  // In this table the current suffix of month m names month m - 1's report: month 3 is
  // "_fevral.stat" and month 7 is the half-year file. Month 8's previous period is therefore that
  // half-year file.
  const Case cases[] = {
      {1, "_Illik-hesabat.stat", "mugayise", "Mugayise ()", " декабр", "нойабр", nullptr, "йанвар"},
      {2, "_yanvar.stat", "_Illik-hesabat.stat", "mugayise", "Yanvar", " декабр", "йанвар", "феврал"},
      {3, "_fevral.stat", "_yanvar.stat", "_Illik-hesabat.stat", "Fevral", "Yanvar", "феврал", "март"},
      {7, "_6 aylig-hesabat.stat", "_may.stat", "_aprel.stat", "?yun", "May", "ийун", "ийул"},
      {8, "_iyul.stat", "_6 aylig-hesabat.stat", "_may.stat", "Iyul", "?yun", "ийул", "август"},
      {12, "_noyabr.stat", "_oktyabr.stat", "_sentyabr.stat", "Noyabr", "Oktyabr", "нойабр", " декабр"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    EXPECT_EQ(CurrentPeriodSuffix(c.m), c.current);
    EXPECT_EQ(PreviousPeriodSuffix(c.m), c.previous);
    EXPECT_EQ(TwoPeriodsBackSuffix(c.m), c.twoBack);
    EXPECT_EQ(ReportMonthLabel(c.m), c.label);
    EXPECT_EQ(PreviousPeriodViewLabel(c.m), c.previousViewLabel);
    // A null printedReportMonth means the lookup must return an empty optional; only month 1 has
    // one here.
    if (c.printedReportMonth == nullptr)
      EXPECT_FALSE(PrintedReportMonthName(c.m).has_value());
    else
      EXPECT_EQ(PrintedReportMonthName(c.m), c.printedReportMonth);
    EXPECT_EQ(PrintedCurrentMonthName(c.m), c.printedCurrentMonth);
  }
}

// A data file name is a UnitList key followed by a known suffix. A bare key, an extra extension,
// an unknown key or an empty key all fail.
TEST(ReportPeriod, DataFileNamesAreAUnitKeyWithAPeriodSuffix) {
  EXPECT_TRUE(IsDataFileName("KSRES_6 aylig-hesabat.stat"));
  EXPECT_TRUE(IsDataFileName("mugayise_sentyabr.stat"));
  // The current suffix of every month, joined to a real key, must be recognised.
  for (int m = 1; m <= 12; ++m) EXPECT_TRUE(IsDataFileName(DataFileName(UnitList[5].key, CurrentPeriodSuffix(m))));
  EXPECT_FALSE(IsDataFileName("KSRES"));
  EXPECT_FALSE(IsDataFileName("KSRES_mart.stat.bak"));
  EXPECT_FALSE(IsDataFileName("KSRESmugayise"));  // January's lookup: no command writes it
  EXPECT_FALSE(IsDataFileName("nobody_mart.stat"));
  EXPECT_FALSE(IsDataFileName("Sehvler.txt"));
  EXPECT_FALSE(IsDataFileName("_mart.stat"));
}

TEST(ReportPeriod, JanuaryLooksUpThePreviousPeriodUnderTheComparisonKey) {
  // DataFileName joins key and suffix with nothing between, so January's previous period gives the
  // key followed directly by "mugayise".
  EXPECT_EQ(DataFileName("valmir_rayon", PreviousPeriodSuffix(1)), "valmir_rayonmugayise");
  EXPECT_EQ(DataFileName("KSRES", CurrentPeriodSuffix(7)), "KSRES_6 aylig-hesabat.stat");
  EXPECT_EQ(MonthNameTable[24], "?llik hesabat");
  // Months outside 1 to 12 throw rather than wrap; 13 gives std::out_of_range.
  EXPECT_THROW(CurrentPeriodSuffix(13), std::out_of_range);
}

}  // namespace
}  // namespace tervalo
