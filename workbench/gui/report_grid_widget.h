#pragma once
// The spreadsheet-like grid in which a program shows one table: three fixed header
// rows and a fixed title column that stay in place while the data cells scroll, a
// text store larger than any table, merged header ranges, and a cell editor that
// writes every keystroke through to the store.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbench/core/report_grid.h"

class QLineEdit;

namespace wb::gui {

class ReportGridNotices;

// How one cell is drawn when the program wants it drawn otherwise. An invalid
// colour keeps the grid's own.
struct CellStyle {
  QColor text;
  QColor background;
  bool bold = false;
};

class ReportGridWidget : public QAbstractScrollArea, public ReportGrid {
  Q_OBJECT

 public:
  // Rows 0..kFixedRows-1 and column 0 are the fixed cells.
  static constexpr int kFixedRows = 3;
  // The smallest size a size command leaves the grid with.
  static constexpr int kMinWidth = 200;
  static constexpr int kMinHeight = 120;

  // Callbacks get grid coordinates; (-1, -1) stands for a point outside every cell.
  using StyleCallback = std::function<std::optional<CellStyle>(int column, int row)>;
  using HintCallback = std::function<QString(int column, int row)>;
  using CellCallback = std::function<void(int column, int row)>;
  using EditableCallback = std::function<bool(int column, int row)>;

  explicit ReportGridWidget(QWidget* parent = nullptr);
  ~ReportGridWidget() override;

  // ReportGrid. Text and SetText outside the store read as empty and write nothing.
  std::string Text(int column, int row) const override;
  void SetText(int column, int row, std::string_view text) override;
  void CommitPendingEdit() override;
  // The current cell is always a data cell: a fixed cell asked for moves to the
  // nearest data cell (column 1, row 1 becomes column 1, row 3).
  void SetCurrentCell(int column, int row) override;
  std::pair<int, int> CurrentCell() const override;
  void SetDefaultColumnWidth(int width) override;
  // Counts are kept within 2..kStoreColumns columns and kFixedRows+1..kStoreRows rows.
  void SetColumnCount(int count) override;
  void SetRowCount(int count) override;
  int ColumnCount() const override;
  int RowCount() const override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  void SetColumnWidth(int column, int width) override;
  void SetRowHeights(int fixedRowHeight, int defaultRowHeight) override;
  void SetVisible(bool visible) override;
  // A disabled grid takes no typing, clicks or scrolling, as a disabled widget, yet it
  // keeps the keyboard focus it has (and takes it when the window gives it): the keys
  // of the window and of the way to the unit selector still reach it from there, and
  // Tab and Shift+Tab lead on to the next control that takes the focus.
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override;
  void SplitAllMerges() override;
  // A merge replaces every earlier merge it overlaps.
  void Merge(int column, int row, int columns, int rows) override;
  void AutoSizeRows() override;

  // Hooks. The edited callback runs on every change the user makes to a data cell's
  // text (each keystroke of the editor, a deleted cell, an edit cancelled with Esc).
  // The editable callback may lock data cells; fixed cells are never editable.
  void SetStyleCallback(StyleCallback callback);
  void SetHintCallback(HintCallback callback);
  void SetDoubleClickCallback(CellCallback callback);
  void SetEditedCallback(CellCallback callback);
  void SetEditableCallback(EditableCallback callback);

  // What is on screen, for the program and its tests.
  int ColumnWidth(int column) const;
  int RowHeight(int row) const;
  // The cell's rectangle in viewport coordinates; for a cell of a merged range the
  // range's rectangle.
  QRect CellRect(int column, int row) const;
  // The cell under a viewport point, or (-1, -1).
  std::pair<int, int> CellAt(QPoint point) const;
  // The text drawn in the cell's place: the display form of its own text, or of the
  // top-left cell's text when the cell lies in a merged range.
  QString ShownText(int column, int row) const;
  // The font the cell's text is drawn in. A header or title word wider than its cell
  // makes the font smaller, down to a readable size; header rows are sized smaller
  // too when that lets the grid's height show every data row, and a header text is
  // drawn at the largest size up to the grid's own at which it fits its cell whole.
  QFont ShownFont(int column, int row) const;
  bool IsEditing() const;
  // The merged ranges as rectangles of cells (x the column, y the row), as made: a range
  // may reach past the grid's shape.
  std::vector<QRect> MergedRanges() const;
  // Whether the data cell takes typing (fixed cells never do).
  bool IsCellEditable(int column, int row) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  struct Range {
    int column, row, columns, rows;
    bool Contains(int c, int r) const { return c >= column && c < column + columns && r >= row && r < row + rows; }
  };

  // An input event that a disabled grid lets pass to the window, as a disabled widget does.
  bool RefusedWhileDisabled(const QEvent& event) const;
  bool InStore(int column, int row) const;
  bool IsDataCell(int column, int row) const;
  bool IsEditable(int column, int row) const;
  const Range* MergeAt(int column, int row) const;
  QFont CellFont(int column, int row, const std::optional<CellStyle>& style) const;
  QFont SizedCellFont(int column, int row, bool bold, int spanWidth, const QString& text) const;
  QFont WholeWordsFont(QFont font, int width, const QString& text) const;
  QFont DrawnFont(int column, int row, const std::optional<CellStyle>& style) const;
  int FixedHeight() const;
  int DataWidth() const;
  int DataHeight() const;
  int ColumnX(int column) const;
  int RowY(int row) const;
  QRect DataArea() const;
  QRect UnmergedRect(int column, int row) const;
  int TextHeight(const QFont& font, int width, const QString& text) const;
  QSize WrappedSize(const QFont& font, int textWidth, const QString& text) const;
  QSizeF LaidOutSize(const QFont& font, int textWidth, const QString& text) const;
  int SpanWidth(int column, int row) const;
  // A cell whose text sizes its row: unmerged, or the first of a range within one row.
  struct MeasuredCell {
    int column;
    int width;
    bool bold;
    QString text;
  };
  std::vector<std::vector<MeasuredCell>> CellsToMeasure() const;
  int RowNeed(const std::vector<MeasuredCell>& cells, int row) const;
  void SetMeasuredHeights(const std::vector<int>& heights);
  bool AllRowsShow() const;
  void PaintCell(QPainter& painter, int column, int row, const QRect& rect);
  void UpdateScrollBars();
  void EnsureVisible(int column, int row);
  void MoveCurrent(int column, int row);
  bool HandleNavigationKey(QKeyEvent* event);
  void StartEditing(const QString& text, bool typed);
  void CloseEditor();
  void StoreFromUser(int column, int row, const QString& text);
  void Reshaped();

  std::vector<std::string> texts_;
  std::vector<int> columnWidths_;
  std::vector<int> rowHeights_;
  std::vector<Range> merges_;
  int columnCount_ = 5;
  int rowCount_ = 5;
  int defaultColumnWidth_ = 64;
  int defaultRowHeight_ = 24;
  int requestedWidth_ = 400;
  int requestedHeight_ = 300;
  std::pair<int, int> current_{1, kFixedRows};
  QFont dataFont_;
  QFont fixedFont_;
  int headerPixels_;  // the font size of the header rows

  QLineEdit* editor_ = nullptr;
  std::pair<int, int> editCell_{-1, -1};
  QString textBeforeEdit_;
  // Started by typing: the arrow keys leave the cell, as in a spreadsheet.
  bool editStartedByTyping_ = false;
  bool forwardingToEditor_ = false;
  bool disabled_ = false;
  // A drawing of the whole viewport is on its way.
  bool drawingRequested_ = false;

  StyleCallback styleCallback_;
  HintCallback hintCallback_;
  CellCallback doubleClickCallback_;
  CellCallback editedCallback_;
  EditableCallback editableCallback_;

  // What the grid tells assistive technology of its changes.
  ReportGridNotices* accessibility_;

  // Cell heights TextHeight has measured, by font, width and text.
  static constexpr qsizetype kMeasuredHeightsKept = 8192;
  mutable QHash<QString, int> measuredHeights_;
  // Texts laid out for TextHeight and WrappedSize, by font, width and text: the header
  // and title texts at the sizes and stretches tried for them, when first asked for.
  static constexpr qsizetype kLaidOutSizesKept = 8192;
  mutable QHash<QString, QSizeF> laidOutSizes_;
};

}  // namespace wb::gui
