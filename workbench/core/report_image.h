#pragma once
// A report image: every figure of one unit's report as one flat array, written raw
// (little-endian, no header) as the unit's data file.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "workbench/system/file_io.h"
#include "workbench/system/present_memory.h"

namespace wb {

namespace image_detail {
// Sixteen bytes as two words: the compiler turns an or of two of them into one vector
// instruction wherever the machine has them.
using Bytes16 = std::uint64_t __attribute__((vector_size(16)));
}  // namespace image_detail

// Cell (table t, column c, row r) is element t * Columns * Rows + c * Rows + r.
// Indices are 1-based; index 0, column 0 and row 0 are stored but never addressed.
// A new image is all zero.
template <typename Cell, int Columns, int Rows, std::size_t Elements>
class ReportImage {
  // The files are little-endian and the image is copied to and from them as it lies.
  static_assert(std::endian::native == std::endian::little, "data files are little-endian");

 public:
  using CellType = Cell;
  static constexpr int kColumns = Columns;
  static constexpr int kRows = Rows;
  static constexpr std::size_t kElements = Elements;
  static constexpr std::size_t kBytes = Elements * sizeof(Cell);

  static constexpr std::size_t Index(int t, int c, int r) {
    return static_cast<std::size_t>(t) * Columns * Rows + static_cast<std::size_t>(c) * Rows +
           static_cast<std::size_t>(r);
  }

  ReportImage() : cells_(Allocate()) {}
  ReportImage(const ReportImage& other) : cells_(Allocate()) {
    MakePresent();
    std::memcpy(cells(), other.cells(), kBytes);
  }
  ReportImage& operator=(const ReportImage& other) {
    if (this == &other) return *this;
    MakePresent();
    std::memcpy(cells(), other.cells(), kBytes);
    return *this;
  }
  ~ReportImage() = default;

  Cell& at(int t, int c, int r) { return cells()[Checked(Index(t, c, r))]; }
  const Cell& at(int t, int c, int r) const { return cells()[Checked(Index(t, c, r))]; }
  Cell& operator[](std::size_t i) { return cells()[i]; }
  const Cell& operator[](std::size_t i) const { return cells()[i]; }

  // Zeroes every element, addressed or not.
  void ZeroAll() { std::memset(cells(), 0, kBytes); }

  // Has the system supply the image's memory at once, the first time it is written
  // whole (a copy, a read; a caller that writes it through Bytes() or its cells calls
  // this first): page by page, on first touch, each page costs a fault of its own.
  // What the image holds is unchanged; where the system cannot, its pages come on
  // first touch.
  void MakePresent() {
    if (present_) return;
    wb::MakePresent(cells(), kBytes);
    present_ = true;
  }

  // Zeroes columns 1..Columns, rows 1..Rows of tables first..last.
  void ZeroTables(int first, int last) {
    for (int t = first; t <= last; ++t)
      for (int c = 1; c <= Columns; ++c)
        for (int r = 1; r <= Rows; ++r) at(t, c, r) = Cell{};
  }

  // Sum of columns 1..Columns, rows 1..Rows of tables first..last, in a double,
  // tables outermost, then columns, then rows.
  double Sum(int first, int last) const {
    if (first > last) return 0;
    // Those cells lie one after another in exactly that order: row Rows of a column
    // is followed by row 1 of the next column, and the last column of a table by the
    // first of the next table.
    const Cell* cell = &cells()[Checked(Index(first, 1, 1))];
    const Cell* const end = &cells()[Checked(Index(last, Columns, Rows))] + 1;
    // The sum starts at +0 and never becomes -0, so adding a zero of either sign
    // leaves it as it is: a run of zeros is passed over.
    double sum = 0;
    for (; end - cell >= kRun; cell += kRun) {
      // The cells' bits or-ed without a branch (vector instructions); the sign bit of
      // a floating cell is left out, for -0 is a zero.
      if (static_cast<Bits>(OrOfRun(cell) << kSignBits) == 0) continue;
      for (int i = 0; i < kRun; ++i) sum += static_cast<double>(cell[i]);
    }
    for (; cell != end; ++cell) sum += static_cast<double>(*cell);
    return sum;
  }

  // The elements as they lie, which is their file form.
  std::span<std::byte> Bytes() { return std::as_writable_bytes(Cells()); }
  std::span<const std::byte> Bytes() const { return std::as_bytes(std::span<const Cell>(cells(), Elements)); }

  // The file form: the elements in order, little-endian.
  std::vector<std::byte> ToBytes() const {
    std::vector<std::byte> bytes(kBytes);
    std::memcpy(bytes.data(), cells(), kBytes);
    return bytes;
  }

  // Reads a data file: the image is filled from the file's start as far as the file
  // reaches (at most kBytes) and zeroed beyond. False, with the image zeroed, when
  // the file cannot be opened.
  bool ReadFile(const std::filesystem::path& path) {
    MakePresent();
    const std::span<std::byte> bytes = std::as_writable_bytes(Cells());
    const std::optional<std::size_t> read = ReadFileStart(path, bytes);
    const std::size_t reached = read.value_or(0);
    std::memset(bytes.data() + reached, 0, bytes.size() - reached);
    return read.has_value();
  }

  // Writes the image as a whole data file, atomically. False when it failed; the old
  // file is then untouched and error, when given, holds the reason (an errno).
  bool WriteFile(const std::filesystem::path& path, int* error = nullptr) const {
    return WriteFileAtomically(path, std::as_bytes(std::span<const Cell>(cells(), Elements)), error);
  }

 private:
  using Bits = std::conditional_t<sizeof(Cell) == 8, std::uint64_t, std::uint32_t>;
  static_assert(sizeof(Cell) == sizeof(Bits));
  static constexpr int kSignBits = std::is_floating_point_v<Cell> ? 1 : 0;
  // The cells Sum looks at together: four cache lines.
  static constexpr int kRun = 4 * 64 / static_cast<int>(sizeof(Cell));

  // The bits of kRun cells or-ed together, sixteen bytes at a time in two lanes that
  // do not wait for each other.
  static Bits OrOfRun(const Cell* cells) {
    using image_detail::Bytes16;
    static_assert(kRun * sizeof(Cell) % (2 * sizeof(Bytes16)) == 0);
    const auto* bytes = reinterpret_cast<const std::byte*>(cells);
    Bytes16 lanes[2] = {};
    for (std::size_t i = 0; i < kRun * sizeof(Cell); i += 2 * sizeof(Bytes16))
      for (std::size_t j = 0; j < 2; ++j) {
        Bytes16 v;
        std::memcpy(&v, bytes + i + j * sizeof v, sizeof v);
        lanes[j] |= v;
      }
    const Bytes16 any = lanes[0] | lanes[1];
    const std::uint64_t bits = any[0] | any[1];
    if constexpr (sizeof(Cell) == 8)
      return bits;
    else
      return static_cast<Bits>(bits | bits >> 32);
  }

  // Zeroed cells; an image's pages come from the system when first touched, so the
  // pages of an image that is never used are never touched (TakeBlock).
  static Block Allocate() { return TakeBlock(kBytes); }

  static std::size_t Checked(std::size_t i) {
    if (i >= Elements) throw std::out_of_range("report image index");
    return i;
  }

  Cell* cells() const { return reinterpret_cast<Cell*>(cells_.get()); }
  std::span<Cell> Cells() { return {cells(), Elements}; }

  Block cells_;
  bool present_ = false;  // MakePresent has supplied the memory
};

}  // namespace wb
