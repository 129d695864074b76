#pragma once
// The grid the widget's tests drive: a small table of 5 data columns × 7 data rows
// under the three header rows, shown, active and with the focus on its first data cell.
#include <gtest/gtest.h>

#include <QTest>

#include "workbench/gui/report_grid_widget.h"

namespace wb::gui {

class SmallGridTest : public ::testing::Test {
 protected:
  // Gives the grid its shape; what a test adds to it goes between this and ShowGrid.
  void ShapeGrid() {
    grid.SetDefaultColumnWidth(60);
    grid.SetColumnCount(6);
    grid.SetRowCount(10);
    grid.SetWidth(500);
    grid.SetHeight(300);
    grid.SetColumnWidth(0, 120);
    grid.SetRowHeights(22, 22);
  }
  void ShowGrid() {
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    grid.SetCurrentCell(1, 3);
  }

  ReportGridWidget grid;
};

}  // namespace wb::gui
