#pragma once
// The report period: the month of today's date names every data file through its suffix.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tervalo {

// Entry m (1..12): the suffix of the files of the report prepared in month m.
inline constexpr std::array<std::string_view, 13> PeriodSuffixTable = {
    "",
    "_Illik-hesabat.stat",
    "_yanvar.stat",
    "_fevral.stat",
    "_mart.stat",
    "_aprel.stat",
    "_may.stat",
    "_6 aylig-hesabat.stat",
    "_iyul.stat",
    "_avgust.stat",
    "_sentyabr.stat",
    "_oktyabr.stat",
    "_noyabr.stat",
};

// Positions 1..24: month names as the forms' font writes them, then the Latin names.
inline constexpr std::array<std::string_view, 25> MonthNameTable = {
    "",
    "йанвар",
    "феврал",
    "март",
    "апрел",
    "май",
    "ийун",
    "ийул",
    "август",
    "сентйабр",
    "октйабр",
    "нойабр",
    " декабр",
    "Yanvar",
    "Fevral",
    "Mart",
    "Aprel",
    "May",
    "?yun",
    "Iyul",
    "Avqust",
    "Sentyabr",
    "Oktyabr",
    "Noyabr",
    "?llik hesabat",
};

// The file key and display name of the comparison slot, which the lookups of the
// first months yield in place of a period that has no file.
inline constexpr std::string_view kComparisonSlotKey = "mugayise";
inline constexpr std::string_view kComparisonSlotName = "Mugayise ()";

// Lookups for report period m (1..12).
std::string_view CurrentPeriodSuffix(int m);
std::string_view PreviousPeriodSuffix(int m);   // January: "mugayise"
std::string_view TwoPeriodsBackSuffix(int m);   // January: "Mugayise ()", February: "mugayise"
std::string_view ReportMonthLabel(int m);       // the report-month label
std::string_view PreviousPeriodViewLabel(int m);
std::optional<std::string_view> PrintedReportMonthName(int m);  // none in January
std::string_view PrintedCurrentMonthName(int m);

// The data file name of a unit for a period: its key followed by the suffix.
std::string DataFileName(std::string_view key, std::string_view suffix);

// Whether name is the data file name of a unit (UnitList) for any period.
bool IsDataFileName(std::string_view name);

}  // namespace tervalo
