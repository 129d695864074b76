#pragma once
// What a report grid on screen shows of its header rows and row titles: the texts
// that are cut (a word wider than its cell, or lines taller than it), the texts drawn
// smaller than their cells need, and whether every row shows within the grid's height.
#include <QFontMetrics>
#include <QScrollBar>
#include <QString>
#include <string>
#include <vector>

#include "workbench/gui/report_grid_widget.h"

namespace testing_fakes {

// The fixed cells that show a text: the three header rows and the row titles.
template <typename Visit>
void ForEachFixedText(const wb::gui::ReportGridWidget& grid, Visit visit) {
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      if (c > 0 && r >= wb::gui::ReportGridWidget::kFixedRows) break;
      const QString text = grid.ShownText(c, r);
      if (!text.trimmed().isEmpty()) visit(c, r, text);
    }
}

// The cell's text area: the cell less 3 pixels on either side and 2 above and below,
// its lines on the right and at the bottom less again.
inline QRect TextArea(const wb::gui::ReportGridWidget& grid, int column, int row) {
  return grid.CellRect(column, row).adjusted(3, 2, -4, -3);
}

// Whether text set in font as the grid sets it, wrapped at the area's width, lies within
// the area whole: no word wider, no line lower, descents included.
inline bool TextFits(const QFont& font, const QRect& area, const QString& text) {
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextExpandTabs;
  return area.contains(QFontMetrics(font).boundingRect(area, flags, text));
}

// The largest size, up to the data cells' size, at which the cell's text in its font
// (not condensed) fits its cell; 0 when none does.
inline int LargestFittingPixels(const wb::gui::ReportGridWidget& grid, int column, int row) {
  QFont font = grid.ShownFont(column, row);
  font.setStretch(QFont().stretch());
  for (int pixels = grid.ShownFont(1, wb::gui::ReportGridWidget::kFixedRows).pixelSize(); pixels > 0; --pixels) {
    font.setPixelSize(pixels);
    if (TextFits(font, TextArea(grid, column, row), grid.ShownText(column, row))) return pixels;
  }
  return 0;
}

inline std::string Where(int column, int row, const QString& text) {
  return ("(" + QString::number(column) + ", " + QString::number(row) + ") " + text).toStdString();
}

// The fixed texts the grid does not draw whole within their cells.
inline std::vector<std::string> CutFixedTexts(const wb::gui::ReportGridWidget& grid) {
  std::vector<std::string> cut;
  ForEachFixedText(grid, [&](int c, int r, const QString& text) {
    if (!TextFits(grid.ShownFont(c, r), TextArea(grid, c, r), text)) cut.push_back(Where(c, r, text));
  });
  return cut;
}

// The fixed texts drawn smaller than their cells need: a larger size would fit, or the
// same size without condensing.
inline std::vector<std::string> OvershrunkFixedTexts(const wb::gui::ReportGridWidget& grid) {
  std::vector<std::string> small;
  ForEachFixedText(grid, [&](int c, int r, const QString& text) {
    const QFont font = grid.ShownFont(c, r);
    const int largest = LargestFittingPixels(grid, c, r);
    const bool condensed = font.stretch() != QFont().stretch();
    if (font.pixelSize() < largest || (font.pixelSize() == largest && condensed))
      small.push_back(Where(c, r, text) + " drawn at " + std::to_string(font.pixelSize()) + " px, fits at " +
                      std::to_string(largest));
  });
  return small;
}

// Every row lies within the grid's viewport.
inline bool AllRowsShow(const wb::gui::ReportGridWidget& grid) {
  return grid.CellRect(1, grid.RowCount() - 1).bottom() < grid.viewport()->height() &&
         grid.verticalScrollBar()->maximum() == 0;
}

}  // namespace testing_fakes
