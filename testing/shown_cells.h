#pragma once
// What a report grid on screen shows of its header rows and row titles: the texts
// that are cut (a word wider than its cell, or lines taller than it), and whether
// every row shows within the grid's height.
#include <QFontMetrics>
#include <QRegularExpression>
#include <QScrollBar>
#include <QString>
#include <string>
#include <vector>

#include "workbench/gui/report_grid_widget.h"

namespace testing_fakes {

inline std::vector<std::string> CutFixedTexts(const wb::gui::ReportGridWidget& grid) {
  std::vector<std::string> cut;
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      if (c > 0 && r >= wb::gui::ReportGridWidget::kFixedRows) break;
      const QString text = grid.ShownText(c, r);
      if (text.trimmed().isEmpty()) continue;
      // The cell's text area: the cell less 3 pixels on either side and 2 above and below.
      const QRect rect = grid.CellRect(c, r);
      const QSize area(rect.width() - 7, rect.height() - 5);
      const QFontMetrics metrics(grid.ShownFont(c, r));
      const QString where = "(" + QString::number(c) + ", " + QString::number(r) + ") ";
      // A line may break after a hyphen.
      static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
      for (const QString& word : QString(text).replace('-', "- ").split(kBlanks, Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > area.width()) cut.push_back((where + "word " + word).toStdString());
      const int flags = Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs;
      if (metrics.boundingRect(QRect(QPoint(0, 0), QSize(area.width(), 1 << 20)), flags, text).height() > area.height())
        cut.push_back((where + "lines of " + text).toStdString());
    }
  return cut;
}

// Every row lies within the grid's viewport.
inline bool AllRowsShow(const wb::gui::ReportGridWidget& grid) {
  return grid.CellRect(1, grid.RowCount() - 1).bottom() < grid.viewport()->height() &&
         grid.verticalScrollBar()->maximum() == 0;
}

}  // namespace testing_fakes
