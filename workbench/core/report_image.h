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

#include "workbench/core/file_io.h"

namespace wb {

// Cell (table t, column c, row r) is element t * Columns * Rows + c * Rows + r.
// Indices are 1-based; index 0, column 0 and row 0 are stored but never addressed.
// A new image is all zero; its cells are asked of the system already zeroed, so the
// pages of an image that is never used are never touched.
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

  ReportImage() : cells_(Allocate(true)) {}
  ReportImage(const ReportImage& other) : cells_(Allocate(false)) {
    std::memcpy(cells_.get(), other.cells_.get(), kBytes);
  }
  ReportImage& operator=(const ReportImage& other) {
    if (this != &other) std::memcpy(cells_.get(), other.cells_.get(), kBytes);
    return *this;
  }
  ~ReportImage() = default;

  Cell& at(int t, int c, int r) { return cells_[Checked(Index(t, c, r))]; }
  const Cell& at(int t, int c, int r) const { return cells_[Checked(Index(t, c, r))]; }
  Cell& operator[](std::size_t i) { return cells_[i]; }
  const Cell& operator[](std::size_t i) const { return cells_[i]; }

  // Zeroes every element, addressed or not.
  void ZeroAll() { std::memset(cells_.get(), 0, kBytes); }

  // Zeroes columns 1..Columns, rows 1..Rows of tables first..last.
  void ZeroTables(int first, int last) {
    for (int t = first; t <= last; ++t)
      for (int c = 1; c <= Columns; ++c)
        for (int r = 1; r <= Rows; ++r) at(t, c, r) = Cell{};
  }

  // Sum of columns 1..Columns, rows 1..Rows of tables first..last, in a double,
  // tables outermost, then columns, then rows.
  double Sum(int first, int last) const {
    double sum = 0;
    for (int t = first; t <= last; ++t)
      for (int c = 1; c <= Columns; ++c) {
        // The rows of a column lie one after another. Adding a zero leaves the sum
        // as it is, so a column of zeros is passed over.
        const Cell* rows = &at(t, c, 1);
        static_cast<void>(at(t, c, Rows));
        if (AllZero(rows, Rows)) continue;
        for (int r = 0; r < Rows; ++r) sum += static_cast<double>(rows[r]);
      }
    return sum;
  }

  // Whether every one of count cells is zero (either zero of a floating cell).
  static bool AllZero(const Cell* cells, int count) {
    using Bits = std::conditional_t<sizeof(Cell) == 8, std::uint64_t, std::uint32_t>;
    static_assert(sizeof(Cell) == sizeof(Bits));
    constexpr int kSignBits = std::is_floating_point_v<Cell> ? 1 : 0;
    Bits any = 0;
    for (int i = 0; i < count; ++i) any |= static_cast<Bits>(std::bit_cast<Bits>(cells[i]) << kSignBits);
    return any == 0;
  }

  // The elements as they lie, which is their file form.
  std::span<std::byte> Bytes() { return std::as_writable_bytes(Cells()); }
  std::span<const std::byte> Bytes() const { return std::as_bytes(std::span<const Cell>(cells_.get(), Elements)); }

  // The file form: the elements in order, little-endian.
  std::vector<std::byte> ToBytes() const {
    std::vector<std::byte> bytes(kBytes);
    std::memcpy(bytes.data(), cells_.get(), kBytes);
    return bytes;
  }

  // Reads a data file: the image is filled from the file's start as far as the file
  // reaches (at most kBytes) and zeroed beyond. False, with the image zeroed, when
  // the file cannot be opened.
  bool ReadFile(const std::filesystem::path& path) {
    const std::span<std::byte> bytes = std::as_writable_bytes(Cells());
    const std::optional<std::size_t> read = ReadFileStart(path, bytes);
    const std::size_t reached = read.value_or(0);
    std::memset(bytes.data() + reached, 0, bytes.size() - reached);
    return read.has_value();
  }

  // Writes the image as a whole data file, atomically. False when it failed; the old
  // file is then untouched and error, when given, holds the reason (an errno).
  bool WriteFile(const std::filesystem::path& path, int* error = nullptr) const {
    return WriteFileAtomically(path, std::as_bytes(std::span<const Cell>(cells_.get(), Elements)), error);
  }

 private:
  struct Free {
    void operator()(Cell* cells) const { std::free(cells); }
  };

  // Zeroed cells come from calloc, which takes fresh pages from the system as they
  // are (already zero) instead of writing zeros into them.
  static Cell* Allocate(bool zeroed) {
    void* cells = zeroed ? std::calloc(Elements, sizeof(Cell)) : std::malloc(kBytes);
    if (cells == nullptr) throw std::bad_alloc();
    return static_cast<Cell*>(cells);
  }

  static std::size_t Checked(std::size_t i) {
    if (i >= Elements) throw std::out_of_range("report image index");
    return i;
  }

  std::span<Cell> Cells() { return {cells_.get(), Elements}; }

  std::unique_ptr<Cell[], Free> cells_;
};

}  // namespace wb
