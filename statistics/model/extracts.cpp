/*
 * Builds the unit extract documents and the table export. A Composer walks a fixed range of units.
 * For each unit it reads the current-period file into the book's working image (and, for two
 * extracts, earlier files into the comparison images), then writes chosen cells as bar-separated
 * fields; a missing file gets zeros or marks in their place. RunUnitExtract returns to the current
 * period, saves the selected unit and gives up ownership of the working image before the Composer
 * overwrites it. It then writes each document into the working folder and ends the program on a
 * failed write. RunTableExport writes the shown table after the same return and save.
 */
#include "statistics/model/extracts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "statistics/model/period.h"
#include "statistics/model/units.h"
#include "workbench/core/cell_number.h"
#include "workbench/core/image_extracts.h"

namespace tervalo {
namespace {

// The documents, in the working folder.
constexpr std::string_view kForma1EMDocument = "1EM formasindan chxarishlar.doc";
constexpr std::string_view kForma2EDocument = "2E formasindan chxarishlar.doc";
constexpr std::string_view kForma1EProsecutorDocument = "Prokurorlug- Istintag ishi.doc";
constexpr std::string_view kForma1EPoliceDocument = "Polis- Istintag ishi.doc";
constexpr std::string_view kFormaPInvestigationDocument = "Ibtidai arashdirma sahesinde gostericiler.doc";
constexpr std::string_view kFormaPComplaintsDocument = "Vetendashlarin muracietlerinin hell edilme veziyyeti.doc";
constexpr std::string_view kDamageDocument = "Ziyan-odeme.doc";
constexpr std::string_view kComplaintsDocument = "Brannoc2022.doc";
constexpr std::string_view kSelectedCellsDocument = "Xususi chxarish.doc";
constexpr std::string_view kHalfYearDocument = "yarimilliklemugayisede.doc";
constexpr std::string_view kIncrementsDocument = "yeni cedvel 2021.doc";

// Header lines and fixed fields.
constexpr std::string_view kForma1EMHeader1 = " |Прокурорлуг| |ДИН | |Тящгигатчы| |Прокурорлуг  | |ДИН   | |";
constexpr std::string_view kForma1EMHeader2 = " |Прокурор гайтарыб|Мящкямя гайтарыб|Прокурор гайтарыб|Мящкямя гайтарыб|Прокурор гайтарыб|Мящкямя гайтарыб|Бяратвериъи ясасларл..шяхслярин сайы|Онлардан щябсдя сахланылыб|Бяратвериъи ясасларл..шяхслярин сайы|Онлардан щябсдя сахланылыб|";
constexpr std::string_view kForma2EHeader = " |Щесабат дюврцнцн яввялиня галыг |Ъари илдя дахил олуб |ЪЯМИ|";
constexpr std::string_view kDamageHeader1 = " |Прокурорлуг| | |ДИН | | |";
constexpr std::string_view kDamageHeader2 = " |Зийан |Юдямя|%|Зийан|Юдямя|%";
constexpr std::string_view kComplaintsTitle = "Faziler";
constexpr std::string_view kComplaintsReceptionLine = "gabuldan oyren";
constexpr std::string_view kDash = "-";
constexpr std::string_view kThreeBlanks = "   ";

// The half-year report's suffix (that of July), whatever the report period.
constexpr std::string_view kHalfYearSuffix = PeriodSuffixTable[7];

// Passed to the ender when a document cannot be written.
constexpr int kFailedDocumentExitCode = -1;

// The unit ranges the extracts walk.
enum class Range { Consolidation0To82, Consolidation0To1, Selector0To104, Selector5To69 };

// Gives pointers into the static unit lists, with both ends inclusive: Consolidation0To82 yields
// 83 units and Consolidation0To1 two. Selector5To69 runs from kFirstDistrictOffice up to the unit
// just before kCapitalApparatus.
std::vector<const Unit*> UnitsOf(Range range) {
  const auto slice = [](const std::array<Unit, kUnitCount>& list, int first, int last) {
    std::vector<const Unit*> units;
    for (int i = first; i <= last; ++i) units.push_back(&list[static_cast<std::size_t>(i)]);
    return units;
  };
  switch (range) {
    case Range::Consolidation0To82: return slice(ConsolidationUnitList(), 0, 82);
    case Range::Consolidation0To1: return slice(ConsolidationUnitList(), 0, 1);
    case Range::Selector0To104: return slice(UnitList, 0, 104);
    case Range::Selector5To69: return slice(UnitList, kFirstDistrictOffice, kCapitalApparatus - 1);
  }
  // Reached only for a value outside the enum; the extract then lists no units.
  return {};
}

// The same 32-bit truncation as the check's: NaN gives 0, and out-of-range values saturate.
std::int32_t Trunc(double x) { return wb::TruncateToInt32(x); }

// The percentage of the extracts with 0.0 for a zero whole.
double PercentageOrZero(double part, double whole) { return whole == 0 ? 0.0 : Percentage(part, whole); }

class Composer {
 public:
  // working_ aliases the book's working image, so composing overwrites whatever it held.
  explicit Composer(ExtractSource& source) : s_(source), working_(source.images.WorkingImage) {}

  // document selects between the two documents of Forma1E and FormaP; other extracts ignore it.
  wb::ExtractDocument Compose(UnitExtract extract, int document) {
    switch (extract) {
      case UnitExtract::Forma1EM: Forma1EM(); break;
      case UnitExtract::Forma2E: Forma2E(); break;
      case UnitExtract::Forma1E: Forma1E(document); break;
      case UnitExtract::FormaP: document == 0 ? FormaPInvestigation() : FormaPComplaints(); break;
      case UnitExtract::DamageAndCompensation: DamageAndCompensation(); break;
      case UnitExtract::Complaints: Complaints(); break;
      case UnitExtract::SelectedCells: SelectedCells(); break;
      case UnitExtract::SelectedCellsAgainstHalfYear: SelectedCellsAgainstHalfYear(); break;
      case UnitExtract::MonthlyIncrements: MonthlyIncrements(); break;
    }
    // doc_ is moved out, so each Composer composes one document only.
    return std::move(doc_);
  }

 private:
  bool Read(TervaloImage& image, const Unit& unit, std::string_view suffix) {
    return image.ReadFile(s_.workFolder / DataFileName(unit.key, suffix));
  }
  // The unit's file of the current period into the working image.
  bool ReadCurrent(const Unit& unit) { return Read(working_, unit, CurrentPeriodSuffix(s_.month)); }
  double T(int t, int c, int r) const { return working_.at(t, c, r); }

  void Name(const Unit& unit) { doc_.Text(unit.name).Bar(); }
  void Zeros(int count) {
    for (int i = 0; i < count; ++i) doc_.Whole(0).Bar();
  }
  // The value is truncated toward zero first: 3.9 prints 3.
  void WholeField(double value) { doc_.Whole(Trunc(value)).Bar(); }

  void Forma1EM() {
    doc_.Text(kForma1EMHeader1).EndLine().Text(kForma1EMHeader2).EndLine();
    // Table 1 (column, data row): rows 28 and 29 are labels 26 and 27 (returned by the
    // prosecutor, by the court), rows 16 and 17 labels 14 and 15 (persons on
    // exonerating grounds, of them held in custody).
    constexpr std::array<std::pair<int, int>, 10> kCells = {
        {{1, 28}, {1, 29}, {2, 28}, {2, 29}, {3, 28}, {3, 29}, {1, 16}, {1, 17}, {2, 16}, {2, 17}}};
    for (const Unit* unit : UnitsOf(Range::Consolidation0To82)) {
      Name(*unit);
      // A missing file gets ten zeros in the ten cells' places, so each line keeps the same field
      // count.
      if (!ReadCurrent(*unit)) {
        Zeros(10);
      } else {
        for (std::size_t i = 0; i < kCells.size(); ++i) {
          doc_.Whole(Trunc(T(1, kCells[i].first, kCells[i].second)));
          // Bars go between fields only, so a line read from a file has no bar after its last
          // value.
          if (i + 1 < kCells.size()) doc_.Bar();
        }
      }
      doc_.EndLine();
    }
  }

  void Forma2E() {
    doc_.Text(kForma2EHeader).EndLine();
    for (const Unit* unit : UnitsOf(Range::Consolidation0To82)) {
      Name(*unit);
      if (!ReadCurrent(*unit)) {
        Zeros(3);
      } else {
        // Row 50 is the total row; column 1 the balance at the period's start, column 2
        // the cases received this year.
        WholeField(T(2, 1, 50));
        WholeField(T(2, 2, 50));
        // This sum is truncated after adding, so 1.5 and 1.5 print 1 and 1 in their own fields but
        // 3 here. No bar follows it.
        doc_.Whole(Trunc(T(2, 1, 50) + T(2, 2, 50)));
      }
      doc_.EndLine();
    }
  }

  void DamageAndCompensation() {
    doc_.Text(kDamageHeader1).EndLine().Text(kDamageHeader2).EndLine();
    for (const Unit* unit : UnitsOf(Range::Consolidation0To82)) {
      Name(*unit);
      // Zero-initialised, so a missing file prints six 0.0 fields.
      std::array<double, 6> values{};
      if (ReadCurrent(*unit)) {
        // Table 13: rows 2 and 6 are damage, rows 3, 5 and 7 compensation; columns 1 and
        // 2 the prosecutor's office, 3 and 4 the police.
        for (const int first : {1, 3}) {
          const int second = first + 1;
          const double damage = T(13, first, 2) + T(13, second, 2) + T(13, first, 6) + T(13, second, 6);
          const double paid = T(13, first, 3) + T(13, second, 3) + T(13, first, 5) + T(13, second, 5) +
                              T(13, first, 7) + T(13, second, 7);
          const std::size_t at = first == 1 ? 0 : 3;
          values[at] = damage;
          values[at + 1] = paid;
          values[at + 2] = PercentageOrZero(paid, damage);
        }
      }
      for (std::size_t i = 0; i < values.size(); ++i) {
        // Width 15, one decimal; the percentage comes already rounded to a tenth.
        doc_.Fixed(values[i], 15, 1);
        if (i + 1 < values.size()) doc_.Bar();
      }
      doc_.EndLine();
    }
  }

  void Forma1E(int document) {
    // The prosecutor's columns in the first document, the police columns in the second.
    const bool police = document == 1;
    const int a = police ? 2 : 1;        // table 4
    const int b = police ? 3 : 1;        // table 3
    const int bPrime = police ? 19 : 17;  // table 3
    const std::array<int, 3> d = police ? std::array<int, 3>{5, 6, 4} : std::array<int, 3>{2, 3, 1};  // table 9
    // Table 3 data rows 59 and 60 (labels 53 and 54, the total); table 4 data rows 26,
    // 28, 36 and 42 (labels 24, 26, 34 and 40). Table 4 row 10 is label 10 (cases
    // completed), row 17 label 17 (completed beyond the legal term).
    constexpr int p = 59;
    constexpr int q = 60;
    constexpr std::array<int, 4> kTable4Rows = {26, 28, 36, 42};
    for (const Unit* unit : UnitsOf(Range::Consolidation0To82)) {
      Name(*unit);
      if (!ReadCurrent(*unit)) {
        // Twelve fields: 2 whole fields, 1 percentage, 2 table-3 sums, 4 table-4 rows and 3
        // table-9 columns.
        Zeros(12);
        doc_.EndLine();
        continue;
      }
      WholeField(T(4, a, 10));
      WholeField(T(4, a, 17));
      // The guard tests the truncated total, so a total below 1 (say 0.5) also prints 0.0 rather
      // than a percentage.
      doc_.Fixed(Trunc(T(4, a, 10)) == 0 ? 0.0 : Percentage(T(4, a, 17), T(4, a, 10)), 5, 1).Bar();
      // The two truncated values are added in 64 bits, so two saturated halves cannot overflow.
      doc_.Whole(std::int64_t{Trunc(T(3, b, p))} + Trunc(T(3, b, q))).Bar();
      doc_.Whole(std::int64_t{Trunc(T(3, bPrime, p))} + Trunc(T(3, bPrime, q))).Bar();
      for (const int row : kTable4Rows) WholeField(T(4, a, row));
      for (const int column : d) WholeField(T(9, column, 1));
      doc_.EndLine();
    }
  }

  void FormaPInvestigation() {
    // (table, column, data row): section I tables 1, 2, 6 and 7.
    constexpr std::array<std::array<int, 3>, 19> kCells = {{
        {14, 1, 1}, {14, 2, 1}, {14, 1, 4}, {14, 2, 4}, {14, 1, 8}, {14, 2, 8},
        {15, 1, 1}, {15, 1, 5}, {15, 1, 6}, {15, 1, 7},
        {18, 1, 1}, {18, 1, 2}, {18, 1, 3}, {18, 1, 5}, {18, 1, 6}, {18, 1, 7},
        {19, 1, 1}, {19, 1, 2}, {19, 1, 3},
    }};
    for (const Unit* unit : UnitsOf(Range::Consolidation0To82)) {
      Name(*unit);
      if (!ReadCurrent(*unit)) {
        // Nineteen zeros, one for each entry of kCells.
        Zeros(19);
      } else {
        for (const auto& cell : kCells) WholeField(T(cell[0], cell[1], cell[2]));
      }
      doc_.EndLine();
    }
  }

  void FormaPComplaints() {
    // Section IV tables 1, 2 and 3.
    constexpr std::array<int, 9> kTable31Rows = {4, 5, 7, 8, 10, 11, 12, 14, 15};
    for (const Unit* unit : UnitsOf(Range::Consolidation0To82)) {
      Name(*unit);
      if (!ReadCurrent(*unit)) {
        // Sixteen zeros: 3 cells of table 30, 9 rows of table 31, 2 cells and 2 row sums of table
        // 32.
        Zeros(16);
        doc_.EndLine();
        continue;
      }
      for (const int column : {1, 2, 3}) WholeField(T(30, column, 1));
      for (const int row : kTable31Rows) WholeField(T(31, 1, row));
      WholeField(T(32, 1, 1));
      WholeField(T(32, 2, 1));
      for (const int column : {1, 2})
        WholeField(T(32, column, 20) + T(32, column, 21) + T(32, column, 22) + T(32, column, 23));
      doc_.EndLine();
    }
  }

  // Each value sits on its own line, followed by a percentage or a dash. Only the first two
  // consolidation units are walked, and a unit with a missing file gets only its name line.
  void Complaints() {
    const auto withPercentage = [this](double count, double whole) {
      WholeField(count);
      doc_.Fixed(PercentageOrZero(count, whole), 15, 1).Bar().EndLine();
    };
    const auto withDash = [this](double count) {
      WholeField(count);
      doc_.Text(kDash).EndLine();
    };
    for (const Unit* unit : UnitsOf(Range::Consolidation0To1)) {
      Name(*unit);
      if (!ReadCurrent(*unit)) {
        doc_.EndLine();
        continue;
      }
      doc_.Text(kComplaintsTitle).Bar().EndLine();
      // The opening figure is rows 11 and 13 added. The percentages that follow are of row 1
      // against row 11, and of rows 2, 3 and 7 to 10 against row 1.
      WholeField(T(31, 1, 11) + T(31, 1, 13));
      doc_.Whole(0).Bar().EndLine();
      withPercentage(T(31, 1, 1), T(31, 1, 11));
      withPercentage(T(31, 1, 2), T(31, 1, 1));
      withPercentage(T(31, 1, 3), T(31, 1, 1));
      withDash(T(31, 1, 4));
      for (const int row : {7, 8, 9, 10}) withPercentage(T(31, 1, row), T(31, 1, 1));
      WholeField(T(31, 1, 11));
      withDash(T(31, 1, 13));
      for (const int row : {12, 14, 17}) withDash(T(31, 1, row));
      doc_.Text(kComplaintsReceptionLine).Bar().Text(kDash).EndLine();
      withDash(T(32, 1, 1));
      // Table 32 column 2 is shown as a share of column 1, row by row.
      withPercentage(T(32, 2, 1), T(32, 1, 1));
      withDash(T(32, 1, 22));
      withPercentage(T(32, 2, 22), T(32, 1, 22));
      doc_.EndLine();
    }
  }

  // A unit whose file is missing: "  T|" for every picked cell.
  void MissingPicks() { wb::AppendMissingPicks(doc_, s_.cells.Count()); }

  void SelectedCells() {
    for (const Unit* unit : UnitsOf(Range::Selector0To104)) {
      Name(*unit);
      if (!ReadCurrent(*unit)) {
        MissingPicks();
        continue;
      }
      wb::AppendPickedCells(doc_, working_, s_.cells.Entries());
    }
  }

  void SelectedCellsAgainstHalfYear() {
    TervaloImage& halfYear = s_.images.ComparisonImage2;
    for (const Unit* unit : UnitsOf(Range::Selector0To104)) {
      Name(*unit);
      // || stops at a missing current file, so the half-year file is then not read; either one
      // missing gives the marks.
      if (!ReadCurrent(*unit) || !Read(halfYear, *unit, kHalfYearSuffix)) {
        MissingPicks();
        continue;
      }
      for (const wb::SelectedCell& cell : s_.cells.Entries()) {
        // Both values are truncated to whole numbers, and the difference is taken in 64 bits so it
        // cannot overflow.
        const std::int32_t now = wb::WholeElementAt(working_, cell.table, cell.column, cell.row);
        const std::int32_t then = wb::WholeElementAt(halfYear, cell.table, cell.column, cell.row);
        doc_.Whole(now, 3).Bar().Whole(then, 3).Bar().Whole(std::int64_t{now} - then, 3).Bar();
      }
      // The three blanks close the unit's line after its last bar.
      doc_.Text(kThreeBlanks).EndLine();
    }
  }

  void MonthlyIncrements() {
    TervaloImage& earlier = s_.images.ComparisonImage1;
    TervaloImage& earliest = s_.images.ComparisonImage2;
    // Table 1 data rows L1..L9 (labels 2, 7, 8-1, 11, 14, 16, 17, 18 and 22).
    constexpr std::array<int, 8> kRows = {2, 7, 9, 13, 16, 18, 19, 20};
    constexpr int kLastRow = 24;
    const auto field = [this](double value) { doc_.Fixed(value, 3, 0).Bar(); };
    for (const Unit* unit : UnitsOf(Range::Selector5To69)) {
      // All three reads always run, in order, into the working image and comparison images 1 and
      // 2. Each failed read yields its own marked line, so up to three per unit.
      const std::array<bool, 3> present = {ReadCurrent(*unit), Read(earlier, *unit, PreviousPeriodSuffix(s_.month)),
                                           Read(earliest, *unit, TwoPeriodsBackSuffix(s_.month))};
      bool anyMissing = false;
      for (std::size_t i = 0; i < present.size(); ++i) {
        if (present[i]) continue;
        anyMissing = true;
        // The mark is T1, T2 or T3 after the read that failed; a missing previous-period file
        // gives "T2".
        const std::string mark = "T" + std::to_string(i + 1);
        Name(*unit);
        for (int f = 0; f < 21; ++f) doc_.RightAligned(mark, 3).Bar();
        doc_.Text(kThreeBlanks).EndLine();
      }
      // Any missing file drops the unit's figure lines entirely.
      if (anyMissing) continue;
      // One line per column k = 1 to 3 of table 1.
      for (int k = 1; k <= 3; ++k) {
        const auto w = [&](int r) { return working_.at(1, k, r); };
        const auto p = [&](int r) { return earlier.at(1, k, r); };
        const auto q = [&](int r) { return earliest.at(1, k, r); };
        Name(*unit);
        field(w(1) + w(2));
        for (std::size_t i = 0; i < kRows.size(); ++i) {
          const int r = kRows[i];
          // With earliest q = 4, earlier p = 10 and current w = 15, the fields are 6, 5 and 5 − 6
          // = −1.
          field(p(r) - q(r));
          field(w(r) - p(r));
          // The entries at positions 3 and 7 (rows 13 and 20) omit the difference-of-increments
          // field.
          if (i != 3 && i != 7) field((w(r) - p(r)) - (p(r) - q(r)));
        }
        // Row 24 prints plain values: earlier, current and their difference.
        field(p(kLastRow));
        field(w(kLastRow));
        field(w(kLastRow) - p(kLastRow));
        doc_.Text(kThreeBlanks).EndLine();
      }
    }
  }

  ExtractSource& s_;
  TervaloImage& working_;  // each unit's current file in turn
  wb::ExtractDocument doc_;
};


}  // namespace

const std::string_view kTableExportDocument = "eksport.doc";

// modf keeps the sign, so the half-up step only rounds positive values up. 2.25 gives 22.5,
// fraction 0.5, whole 23, result 2.3. −2.25 gives whole −22 and fraction −0.5, so the result is
// −2.2: negatives move toward zero. The product with 0.1 need not be an exact tenth.
double RoundToTenth(double x) {
  const double tenfold = x * 10;
  double whole = 0;
  const double fraction = std::modf(tenfold, &whole);
  if (fraction + 0.5 >= 1.0) whole += 1;
  return whole * 0.1;
}

// A zero whole gives an infinity or NaN here, which is why callers use PercentageOrZero or a guard
// of their own.
double Percentage(double part, double whole) { return RoundToTenth(part * 100 / whole); }

// Position i in this list is the document index i that Compose takes, and the file it is written
// to.
std::vector<std::string_view> ExtractDocumentNames(UnitExtract extract) {
  switch (extract) {
    case UnitExtract::Forma1EM: return {kForma1EMDocument};
    case UnitExtract::Forma2E: return {kForma2EDocument};
    case UnitExtract::Forma1E: return {kForma1EProsecutorDocument, kForma1EPoliceDocument};
    case UnitExtract::FormaP: return {kFormaPInvestigationDocument, kFormaPComplaintsDocument};
    case UnitExtract::DamageAndCompensation: return {kDamageDocument};
    case UnitExtract::Complaints: return {kComplaintsDocument};
    case UnitExtract::SelectedCells: return {kSelectedCellsDocument};
    case UnitExtract::SelectedCellsAgainstHalfYear: return {kHalfYearDocument};
    case UnitExtract::MonthlyIncrements: return {kIncrementsDocument};
  }
  return {};
}

bool IsExtractDocumentName(std::string_view name) {
  constexpr std::string_view kDocuments[] = {
      kForma1EMDocument,      kForma2EDocument,  kForma1EProsecutorDocument, kForma1EPoliceDocument,
      kFormaPInvestigationDocument, kFormaPComplaintsDocument, kDamageDocument,  kComplaintsDocument,
      kSelectedCellsDocument, kHalfYearDocument, kIncrementsDocument};
  // Covers the export document as well as every extract document.
  return name == kTableExportDocument || std::ranges::find(kDocuments, name) != std::end(kDocuments);
}

bool ExtractOpensDocument(UnitExtract extract) {
  // Only these three extracts open their first document after writing.
  return extract == UnitExtract::SelectedCells || extract == UnitExtract::SelectedCellsAgainstHalfYear ||
         extract == UnitExtract::MonthlyIncrements;
}

wb::ExtractDocument ComposeUnitExtract(UnitExtract extract, int document, ExtractSource& source) {
  // Rejects an index outside the names list, for example document 1 of Forma1EM.
  if (document < 0 || static_cast<std::size_t>(document) >= ExtractDocumentNames(extract).size())
    throw std::out_of_range("ComposeUnitExtract: no such document");
  return Composer(source).Compose(extract, document);
}

wb::ExtractDocument ComposeTableExport(const TervaloImage& image, int table, int columnCount, int rowCount) {
  return wb::ComposeTableExport(image, table, columnCount, rowCount);
}

void RunTableExport(ReportBook& book, ExtractServices& services) {
  // The grid may hold another period's figures (its file was missing): the save below
  // must not write them into the current period's file.
  ReturnToCurrentPeriod(book, services.beeper);
  // Figures whose save failed are not risked on an export that may end the program.
  if (!book.SaveUnitReportBeforeReplacing()) return;
  const wb::ExtractDocument doc = ComposeTableExport(book.images().WorkingImage, book.state().CurrentTable,
                                                     book.state().ShownColumnCount, book.state().ShownRowCount);
  // The state's shown column and row counts bound the export. A failed write ends the program with
  // kFailedDocumentExitCode.
  if (!doc.WriteTo(book.workFolder() / kTableExportDocument)) services.ender.Exit(kFailedDocumentExitCode);
}

void RunUnitExtract(UnitExtract extract, ReportBook& book, const wb::SelectedCellList& cells, ExtractServices& services) {
  ReturnToCurrentPeriod(book, services.beeper);
  // Figures whose save failed are not given up to other units' files.
  if (!book.SaveUnitReportBeforeReplacing()) return;
  // From here the working image holds other units' files: it has no owner, and the
  // selector waits on the comparison slot, which the save of the selected unit never
  // writes.
  book.SelectUnit(kComparisonSlot);
  book.DisownWorkingImage();

  // The source refers to the book's images and the cell list, so composing reads into the book's
  // own images.
  ExtractSource source{book.workFolder(), book.state().Today.month, book.images(), cells};
  const std::vector<std::string_view> names = ExtractDocumentNames(extract);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Each document is composed after the previous one was written; the two-document extracts
    // reread every unit's file for the second one.
    const wb::ExtractDocument doc = ComposeUnitExtract(extract, static_cast<int>(i), source);
    if (!doc.WriteTo(book.workFolder() / names[i])) {
      // The return stops any further documents and skips opening, in case the ender comes back.
      services.ender.Exit(kFailedDocumentExitCode);
      return;
    }
  }
  // Only the first document's name is opened.
  if (ExtractOpensDocument(extract)) services.opener.Open(book.workFolder() / names.front());
}

}  // namespace tervalo
