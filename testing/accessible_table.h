#pragma once
// What an assistive client reads of a report grid's headers, through Qt's table
// interfaces, as it reads a table view's: every data cell's column header and row
// header, each checked against the words the grid draws over the cell's column and
// beside its row.
#include <QAccessible>
#include <QString>
#include <string>
#include <vector>

#include "workbench/gui/report_grid_widget.h"

namespace testing_fakes {

// A text the grid draws as a client reads it: each tab (row titles hold them) a blank.
inline QString AsRead(QString drawn) {
  drawn.replace(u'\t', u' ');
  return drawn;
}

// The cells whose headers do not answer as the grid draws them: each with what went
// wrong. A column's header is one header object whose name holds every header word drawn
// over the column, top down (a merged word over each of its columns), and ends with the
// column's label; a row's is its title, the row's first cell. Column headers are the
// table's first children (the header of column c its child c), each row's title the first
// child of its row, and the table's descriptions say the same.
inline std::vector<std::string> HeaderProblems(wb::gui::ReportGridWidget& grid) {
  constexpr int kFixedRows = wb::gui::ReportGridWidget::kFixedRows;
  std::vector<std::string> problems;
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&grid);
  QAccessibleTableInterface* table = interface != nullptr ? interface->tableInterface() : nullptr;
  if (table == nullptr) return {"no table"};
  const auto problem = [&problems](int row, int column, const std::string& what, const QString& text) {
    problems.push_back(std::to_string(row) + "," + std::to_string(column) + ": " + what + " \"" + text.toStdString() +
                       "\"");
  };
  const int columns = table->columnCount(), rows = table->rowCount();
  if (columns != grid.ColumnCount() || rows != grid.RowCount() - kFixedRows) return {"not the grid's shape"};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      QAccessibleInterface* cell = table->cellAt(r, c);
      QAccessibleTableCellInterface* place = cell != nullptr ? cell->tableCellInterface() : nullptr;
      if (place == nullptr) {
        problem(r, c, "no cell", {});
        continue;
      }
      const QList<QAccessibleInterface*> columnHeaders = place->columnHeaderCells();
      const QList<QAccessibleInterface*> rowHeaders = place->rowHeaderCells();
      if (columnHeaders.size() != 1 || rowHeaders.size() != 1) {
        problem(r, c, "headers", QString::number(columnHeaders.size()) + u' ' + QString::number(rowHeaders.size()));
        continue;
      }
      const QString header = columnHeaders[0]->text(QAccessible::Name);
      const QString label = c > 0 ? AsRead(grid.ShownText(c, kFixedRows - 1).trimmed()) : QString();
      const QString top = AsRead(grid.ShownText(c, 0).trimmed());
      if (columnHeaders[0]->role() != QAccessible::ColumnHeader || columnHeaders[0] != interface->child(c) ||
          header != table->columnDescription(c) || (c > 0 && header.isEmpty()) ||
          (!label.isEmpty() && !header.endsWith(label)) || (!top.isEmpty() && !header.startsWith(top)))
        problem(r, c, "column header", header);
      const QString title = rowHeaders[0]->text(QAccessible::Name);
      if (rowHeaders[0]->role() != QAccessible::RowHeader || rowHeaders[0] != table->cellAt(r, 0) ||
          rowHeaders[0] != interface->child((r + 1) * columns) ||
          title != AsRead(grid.ShownText(0, r + kFixedRows)) || title != table->rowDescription(r))
        problem(r, c, "row header", title);
    }
  return problems;
}

}  // namespace testing_fakes
