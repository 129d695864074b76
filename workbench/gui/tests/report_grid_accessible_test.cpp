// The grid as an assistive client reads it, through Qt's accessibility interfaces.
#include "workbench/gui/report_grid_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "small_grid_test.h"
#include "workbench/gui/report_grid_widget.h"

namespace wb::gui {
namespace {

// A small table: 5 data columns × 7 data rows under the three header rows; the corner
// spans the header rows and a header word spans columns 1..3.
class ReportGridAccessibleTest : public SmallGridTest {
 protected:
  void SetUp() override {
    ShapeGrid();
    grid.Merge(0, 0, 1, 3);
    grid.Merge(1, 0, 3, 1);
    grid.SetText(0, 0, "Э ю с т я р и ъ и л я р");
    grid.SetText(1, 0, "Ъинайятляр");
    for (int c = 1; c < 6; ++c) grid.SetText(c, 2, std::to_string(c));
    grid.SetText(0, 4, "Ишляр");
    grid.SetText(2, 4, "7,5");
    ShowGrid();
  }
  void TearDown() override { ObserveGridAccessibleEvents({}); }

  QAccessibleTableInterface* Table() {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&grid);
    return interface != nullptr ? interface->tableInterface() : nullptr;
  }
  QAccessibleInterface* Cell(int row, int column) { return Table()->cellAt(row, column); }
  static std::vector<QString> Texts(const QList<QAccessibleInterface*>& cells) {
    std::vector<QString> texts;
    for (const QAccessibleInterface* cell : cells) texts.push_back(cell->text(QAccessible::Name));
    return texts;
  }
  void Type(const char* keys) {
    for (const char* k = keys; *k != '\0'; ++k) QTest::keyClick(QApplication::focusWidget(), *k);
  }

};

TEST_F(ReportGridAccessibleTest, TheGridIsATableOfItsRowsUnderItsHeaders) {
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&grid);
  ASSERT_NE(interface, nullptr);
  EXPECT_EQ(interface->role(), QAccessible::Table);
  QAccessibleTableInterface* table = interface->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 7);
  EXPECT_EQ(table->columnCount(), 6);

  // A figure in its place (grid cell 2, 4), under its column's header words and beside
  // its title, as the grid draws them.
  QAccessibleInterface* figure = table->cellAt(1, 2);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->role(), QAccessible::Cell);
  EXPECT_EQ(figure->text(QAccessible::Name), "7,5");
  EXPECT_EQ(figure->text(QAccessible::Value), "7,5");
  QAccessibleTableCellInterface* place = figure->tableCellInterface();
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->rowIndex(), 1);
  EXPECT_EQ(place->columnIndex(), 2);
  EXPECT_EQ(place->table(), interface);
  EXPECT_EQ(figure->parent(), interface);
  const QList<QAccessibleInterface*> columnHeaders = place->columnHeaderCells();
  const QList<QAccessibleInterface*> rowHeaders = place->rowHeaderCells();
  EXPECT_EQ(Texts(columnHeaders), std::vector<QString>{"Cinayətlər 2"});
  EXPECT_EQ(Texts(rowHeaders), std::vector<QString>{"İşlər"});
  ASSERT_EQ(columnHeaders.size(), 1);
  ASSERT_EQ(rowHeaders.size(), 1);
  EXPECT_EQ(columnHeaders[0]->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(columnHeaders[0]->parent(), interface);
  EXPECT_TRUE(columnHeaders[0]->state().readOnly);
  EXPECT_EQ(table->columnDescription(2), "Cinayətlər 2");
  EXPECT_EQ(table->rowDescription(1), "İşlər");

  // The title is its row's header, and the first cell of its row.
  EXPECT_EQ(rowHeaders[0], table->cellAt(1, 0));
  EXPECT_EQ(rowHeaders[0]->role(), QAccessible::RowHeader);
  EXPECT_EQ(rowHeaders[0]->tableCellInterface()->rowHeaderCells(), QList<QAccessibleInterface*>{rowHeaders[0]});
  EXPECT_TRUE(rowHeaders[0]->state().readOnly);
  EXPECT_FALSE(rowHeaders[0]->state().selectable);

  // Every cell answers with the header words over its column, a word merged over several
  // columns in each of them (the corner's over the titles), and with its row's title.
  const std::vector<QString> words = {"G ö s t ə r i c i l ə r", "Cinayətlər 1", "Cinayətlər 2", "Cinayətlər 3",
                                      "4", "5"};
  for (int r = 0; r < table->rowCount(); ++r)
    for (int c = 0; c < table->columnCount(); ++c) {
      SCOPED_TRACE(testing::Message() << r << "," << c);
      QAccessibleTableCellInterface* cell = table->cellAt(r, c)->tableCellInterface();
      EXPECT_EQ(Texts(cell->columnHeaderCells()), std::vector<QString>{words[static_cast<std::size_t>(c)]});
      EXPECT_EQ(Texts(cell->rowHeaderCells()), std::vector<QString>{r == 1 ? "İşlər" : ""});
      EXPECT_EQ(cell->columnHeaderCells()[0], interface->child(c));
      EXPECT_EQ(cell->rowHeaderCells()[0], interface->child((r + 1) * 6));
    }

  // The children are laid out as a table view's: the column headers, then row by row.
  ASSERT_EQ(interface->childCount(), 6 * 8);
  for (int i = 0; i < interface->childCount(); ++i) {
    QAccessibleInterface* child = interface->child(i);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(interface->indexOfChild(child), i);
    EXPECT_EQ(child->parent(), interface);
    if (i < 6) EXPECT_EQ(child->role(), QAccessible::ColumnHeader);
    else EXPECT_EQ(child, table->cellAt(i / 6 - 1, i % 6));
  }

  // Where the cells and headers are on screen.
  const QRect rect = grid.CellRect(2, 4);
  EXPECT_EQ(figure->rect(), QRect(grid.viewport()->mapToGlobal(rect.topLeft()), rect.size()));
  EXPECT_EQ(interface->childAt(figure->rect().center().x(), figure->rect().center().y()), figure);
  const QRect header = columnHeaders[0]->rect();
  EXPECT_EQ(header.left(), figure->rect().left());
  EXPECT_EQ(header.right(), figure->rect().right());
  EXPECT_EQ(header.top(), grid.viewport()->mapToGlobal(QPoint(0, 0)).y());
  EXPECT_EQ(interface->childAt(header.center().x(), header.bottom()), columnHeaders[0]);
  EXPECT_FALSE(figure->state().offscreen);
  EXPECT_FALSE(table->cellAt(6, 5)->state().offscreen);
  grid.SetHeight(ReportGridWidget::kMinHeight);
  EXPECT_TRUE(table->cellAt(6, 5)->state().offscreen);  // below the grid's height
  EXPECT_TRUE(table->cellAt(6, 0)->state().offscreen);  // its row's title too
  EXPECT_FALSE(figure->state().offscreen);
  EXPECT_FALSE(columnHeaders[0]->state().offscreen);
}

TEST_F(ReportGridAccessibleTest, ANewShapeIsReadAtOnce) {
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&grid);
  QAccessibleTableInterface* table = Table();
  grid.SetColumnCount(4);
  grid.SetRowCount(5);
  grid.Merge(2, 1, 9, 1);  // reaches past the right edge
  grid.SetText(2, 1, "Hamisi");
  EXPECT_EQ(table->columnCount(), 4);
  EXPECT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->cellAt(0, 4), nullptr);
  EXPECT_EQ(table->cellAt(2, 0), nullptr);
  EXPECT_EQ(interface->childCount(), 4 * 3);
  EXPECT_EQ(table->columnDescription(2), "Cinayətlər Hamisi 2");
  EXPECT_EQ(Texts(table->cellAt(0, 3)->tableCellInterface()->columnHeaderCells()),
            std::vector<QString>{"Cinayətlər Hamisi 3"});
  EXPECT_EQ(table->cellAt(1, 2)->text(QAccessible::Name), "7,5");
  grid.SplitAllMerges();
  EXPECT_EQ(Texts(table->cellAt(0, 3)->tableCellInterface()->columnHeaderCells()), std::vector<QString>{"3"});
  EXPECT_EQ(table->columnDescription(0), "G ö s t ə r i c i l ə r");  // the corner's own
}

// A tab in a row's title (or in a header word) is read as a blank wherever a client
// reads the title: as a cell, as its row's header, as the row's description; the grid
// keeps it and draws it as before.
TEST_F(ReportGridAccessibleTest, ATabInATitleIsReadAsABlank) {
  grid.SetText(0, 6, "3.\t- о ъцмлядян");
  grid.SetText(4, 1, "Ъями\t\tишляр");
  QAccessibleTableInterface* table = Table();
  QAccessibleInterface* title = table->cellAt(3, 0);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(QAccessible::Name), "3. - o cümlədən");
  EXPECT_EQ(title->text(QAccessible::Value), "3. - o cümlədən");
  EXPECT_EQ(table->rowDescription(3), "3. - o cümlədən");
  EXPECT_EQ(Texts(table->cellAt(3, 3)->tableCellInterface()->rowHeaderCells()), std::vector<QString>{"3. - o cümlədən"});
  EXPECT_EQ(table->columnDescription(4), "Cəmi  işlər 4");
  EXPECT_EQ(grid.Text(0, 6), "3.\t- о ъцмлядян");
  EXPECT_EQ(grid.ShownText(0, 6), "3.\t- o cümlədən");
}

TEST_F(ReportGridAccessibleTest, TheCurrentCellIsSelectedAndFocusedAndReadsWhatIsTyped) {
  grid.SetEditableCallback([](int column, int row) { return !(column == 3 && row == 4); });
  grid.SetCurrentCell(2, 4);
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&grid);
  QAccessibleTableInterface* table = interface->tableInterface();
  QAccessibleInterface* current = table->cellAt(1, 2);
  EXPECT_TRUE(current->state().selected);
  EXPECT_TRUE(current->state().focused);
  EXPECT_TRUE(current->state().editable);
  EXPECT_TRUE(current->tableCellInterface()->isSelected());
  EXPECT_EQ(table->selectedCellCount(), 1);
  EXPECT_EQ(table->selectedCells(), QList<QAccessibleInterface*>{current});
  EXPECT_EQ(interface->focusChild(), current);
  EXPECT_FALSE(table->isRowSelected(1));
  EXPECT_FALSE(table->cellAt(1, 1)->state().selected);
  EXPECT_TRUE(table->cellAt(1, 3)->state().readOnly);  // locked by the program

  // While the editor is open the cell reads what has been typed, and the editor has
  // the focus, as the table's focused child.
  Type("12");
  ASSERT_TRUE(grid.IsEditing());
  EXPECT_EQ(current->text(QAccessible::Value), "12");
  EXPECT_TRUE(current->state().focused);
  QAccessibleInterface* editor = interface->focusChild();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->role(), QAccessible::EditableText);
  EXPECT_EQ(editor->text(QAccessible::Value), "12");

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(current->text(QAccessible::Value), "12");
  EXPECT_FALSE(current->state().selected);
  QAccessibleInterface* next = table->cellAt(2, 2);
  EXPECT_TRUE(next->state().selected);
  EXPECT_EQ(interface->focusChild(), next);

  // A disabled grid takes no typing, and its cells are described as unavailable, the
  // row titles aside.
  EXPECT_EQ(next->text(QAccessible::Description), "");
  grid.SetEnabled(false);
  EXPECT_TRUE(next->state().disabled);
  EXPECT_FALSE(next->state().editable);
  EXPECT_EQ(next->text(QAccessible::Description), "əlçatan deyil");
  EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Description), "");
  grid.SetEnabled(true);
  EXPECT_EQ(next->text(QAccessible::Description), "");
}

// What a listening client is told: the table anew when its shape changes or many
// cells change, a cell's new text, the current cell's moves.
TEST_F(ReportGridAccessibleTest, ChangesAreToldToAListeningClient) {
  struct Told {
    QAccessible::Event type;
    int change = -1;  // of a table: its QAccessibleTableModelChangeEvent type
    int row = -1, column = -1;
    QString text;
    bool operator==(const Told&) const = default;
  };
  std::vector<Told> told;
  ObserveGridAccessibleEvents([&told](QAccessibleEvent& event) {
    Told t{event.type(), -1, -1, -1, {}};
    if (event.type() == QAccessible::TableModelChanged)
      t.change = static_cast<QAccessibleTableModelChangeEvent&>(event).modelChangeType();
    if (QAccessibleInterface* cell = event.accessibleInterface(); cell && cell->tableCellInterface()) {
      t.row = cell->tableCellInterface()->rowIndex();
      t.column = cell->tableCellInterface()->columnIndex();
      t.text = cell->text(QAccessible::Name);
    }
    told.push_back(t);
  });
  const auto toldOf = [&told](QAccessible::Event type) {
    std::vector<Told> found;
    for (const Told& t : told)
      if (t.type == type) found.push_back(t);
    return found;
  };

  // A program's change of many cells, or of the shape, is one new table.
  for (const bool reshape : {true, false}) {
    SCOPED_TRACE(reshape);
    told.clear();
    if (reshape) {
      grid.SetColumnCount(5);
    } else {
      for (int r = 3; r < 10; ++r)
        for (int c = 1; c < 6; ++c) grid.SetText(c, r, std::to_string(r * c));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toldOf(QAccessible::TableModelChanged).empty(); }));
    ASSERT_EQ(toldOf(QAccessible::TableModelChanged).size(), 1u);
    EXPECT_EQ(toldOf(QAccessible::TableModelChanged)[0].change, QAccessibleTableModelChangeEvent::ModelReset);
    EXPECT_TRUE(toldOf(QAccessible::NameChanged).empty());
    EXPECT_EQ(Table()->columnCount(), 5);
    EXPECT_EQ(Table()->cellAt(1, 2)->text(QAccessible::Name), reshape ? "7,5" : "8");
  }

  // The user's typing is told as the cell's new text; a move as the new current cell.
  told.clear();
  Type("5");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !toldOf(QAccessible::NameChanged).empty(); }));
  EXPECT_EQ(toldOf(QAccessible::NameChanged), (std::vector<Told>{{QAccessible::NameChanged, -1, 0, 1, "5"}}));
  ASSERT_EQ(toldOf(QAccessible::TableModelChanged).size(), 1u);
  EXPECT_EQ(toldOf(QAccessible::TableModelChanged)[0].change, QAccessibleTableModelChangeEvent::DataChanged);

  told.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !toldOf(QAccessible::Focus).empty(); }));
  EXPECT_EQ(toldOf(QAccessible::Selection), (std::vector<Told>{{QAccessible::Selection, -1, 1, 1, "4"}}));
  EXPECT_EQ(toldOf(QAccessible::Focus), (std::vector<Told>{{QAccessible::Focus, -1, 1, 1, "4"}}));

  // The focus coming back to the grid is told of its current cell.
  told.clear();
  grid.clearFocus();
  grid.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !toldOf(QAccessible::Focus).empty(); }));
  EXPECT_EQ(toldOf(QAccessible::Focus), (std::vector<Told>{{QAccessible::Focus, -1, 1, 1, "4"}}));
}

}  // namespace
}  // namespace wb::gui
