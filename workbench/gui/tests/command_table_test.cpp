/*
 * Tests the command table on a real main window. Menus and commands are added by name under a
 * parent menu, and a command can run through its key, through Trigger or through its menu action,
 * each time by a handler that counts its runs in a map. The fixture builds the menu in SetUp, then
 * shows and activates the window and puts the focus on a label, so every test starts from keys
 * arriving at an active window. Other tests cover the default mark, ticks, captions and rejected
 * names. A last test covers how Dispatch turns an escaping exception into a message box, so the
 * program goes on.
 */
#include "workbench/gui/command_table.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "testing/fakes.h"
#include "workbench/gui/dispatcher.h"

namespace wb::gui {
namespace {

// A main window with a small menu like the program's: a sending menu with a command
// on F11, an operations menu with F5, Ins and Shift+Ins, a form menu with a nested
// submenu, and a command on the menu bar itself. Each handler counts its runs.
class CommandTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    grid = new QTableView;
    model.setRowCount(3);
    model.setColumnCount(3);
    grid->setModel(&model);
    label = new QLabel(QStringLiteral("label"));
    // StrongFocus lets the plain label hold the focus, so a test's key starts at a widget that
    // handles none of the command keys.
    label->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(grid);
    layout->addWidget(label);
    window.setCentralWidget(central);
    // The table is built on the window's own menu bar and reports through the fake message boxes,
    // whose shown list the exception tests read.
    table = std::make_unique<CommandTable>(*window.menuBar(), boxes);

    // Names are what later calls use; captions keep their inner and trailing blanks, which the
    // caption test expects back unchanged.
    table->AddMenu("Send", "Hesabatın  göndərilməsi        ");
    table->AddCommand("Backup", "Ehtiyat vasitə ilə göndərmə", "Send", QKeySequence(Qt::Key_F11), Count("Backup"));
    table->AddMenu("Ops", "Səhvlər  və əməliyyatlar       ");
    table->AddCommand("Check", "Hesabatdakı  səhvləri göstər", "Ops", QKeySequence(Qt::Key_F5), Count("Check"));
    table->AddCommand("Wide", "WIDE screen format", "Ops", QKeySequence(Qt::SHIFT | Qt::Key_Insert), Count("Wide"));
    table->AddCommand("Narrow", "WIDE screen --", "Ops", QKeySequence(Qt::Key_Insert), Count("Narrow"));
    table->AddMenu("FormP", "Forma  P             ");
    table->AddCommand("P1", "I BÖLMƏ  1-ci cədvəl", "FormP", {}, Count("P1"));
    // P7 is a menu nested in FormP, so P71 sits two menus deep: the grandparent case disables
    // FormP to block it.
    table->AddMenu("P7", "III BÖLMƏ 7-ci cədvəl", "FormP");
    table->AddCommand("P71", "III BÖLMƏ.  7-ci cədvəl.  ", "P7", QKeySequence(Qt::CTRL | Qt::Key_F3), Count("P71"));
    table->AddCommand("P72", "III BÖLMƏ.  7-ci cədvəl.  (ardı)", "P7", {}, Count("P72"));
    // An empty parent puts Print straight on the menu bar.
    table->AddCommand("Print", "1EM formasını çap et           ", "", QKeySequence(Qt::CTRL | Qt::Key_F2),
                      Count("Print"));

    window.show();
    window.activateWindow();
    // Keys are pressed on the window's handle, so the window must be active before any test
    // presses one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    label->setFocus();
  }

  Handler Count(const std::string& name) {
    // The name is captured by value; runs[name] grows per run, and the map's size later shows
    // which commands ran at all.
    return [this, name] { ++runs[name]; };
  }

  // A key as the window system delivers it: to the window, then to its focus widget.
  void Press(QKeyCombination key) { QTest::keyClick(window.windowHandle(), key.key(), key.keyboardModifiers()); }

  testing_fakes::FakeMessageBoxes boxes;
  QMainWindow window;
  QStandardItemModel model;
  QTableView* grid = nullptr;
  QLabel* label = nullptr;
  std::unique_ptr<CommandTable> table;
  std::map<std::string, int> runs;
};

// One row of the reach table: setup changes enablement or visibility, then the command is reached
// by key and expected to run or not.
struct ReachCase {
  const char* what;
  std::function<void(CommandTable&)> setup;
  const char* command;
  QKeyCombination key;
  bool runs;
};

// The key, a click (Trigger) and the menu action's own trigger all obey the same
// rule: the item and every menu above it enabled; visibility does not matter.
TEST_F(CommandTableTest, KeyAndClickRunACommandOnlyWhenItAndItsMenusAreEnabled) {
  // Hidden items and hidden menus still run by key; a disabled item, parent menu or grandparent
  // menu blocks all three ways.
  const ReachCase cases[] = {
      {"plain", [](CommandTable&) {}, "Check", Qt::Key_F5, true},
      {"hidden item", [](CommandTable& t) { t.SetVisible("Backup", false); }, "Backup", Qt::Key_F11, true},
      {"hidden item under hidden menu",
       [](CommandTable& t) {
         t.SetVisible("Backup", false);
         t.SetVisible("Send", false);
       },
       "Backup", Qt::Key_F11, true},
      {"disabled item", [](CommandTable& t) { t.SetEnabled("Check", false); }, "Check", Qt::Key_F5, false},
      {"disabled hidden item",
       [](CommandTable& t) {
         t.SetEnabled("Backup", false);
         t.SetVisible("Backup", false);
       },
       "Backup", Qt::Key_F11, false},
      {"under disabled menu", [](CommandTable& t) { t.SetEnabled("Ops", false); }, "Check", Qt::Key_F5, false},
      {"under disabled grandparent", [](CommandTable& t) { t.SetEnabled("FormP", false); }, "P71",
       Qt::CTRL | Qt::Key_F3, false},
      {"nested menus enabled", [](CommandTable&) {}, "P71", Qt::CTRL | Qt::Key_F3, true},
      {"disabled command on the menu bar", [](CommandTable& t) { t.SetEnabled("Print", false); }, "Print",
       Qt::CTRL | Qt::Key_F2, false},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every item the cases touch is re-enabled and reshown first, so one case's setup does not
    // leak into the next.
    for (const char* name : {"Send", "Backup", "Ops", "Check", "FormP", "P71", "Print"}) {
      table->SetEnabled(name, true);
      table->SetVisible(name, true);
    }
    c.setup(*table);
    // Clearing runs lets the count for one command climb 1, 2, 3 across the three ways, or stay 0
    // in each.
    runs.clear();
    Press(c.key);
    EXPECT_EQ(runs[c.command], c.runs ? 1 : 0) << "by key";
    EXPECT_EQ(table->Trigger(c.command), c.runs);
    EXPECT_EQ(runs[c.command], c.runs ? 2 : 0) << "by Trigger";
    table->Action(c.command)->trigger();
    EXPECT_EQ(runs[c.command], c.runs ? 3 : 0) << "by the menu action";
    // A size of 1 holds even when nothing ran, because runs[c.command] above inserted the key with
    // 0.
    EXPECT_EQ(runs.size(), 1u) << "no other command ran";
  }
}

TEST_F(CommandTableTest, OnePressRunsTheCommandOnce) {
  // The label ignores F5, so the press travels up through its parents to the window.
  Press(Qt::Key_F5);
  // Exactly 1: one press is not run both by the window and by the label on its way up.
  EXPECT_EQ(runs["Check"], 1);
  // Sent straight to a widget, as another part of the program might.
  QTest::keyClick(label, Qt::Key_F5);
  EXPECT_EQ(runs["Check"], 2);
}

TEST_F(CommandTableTest, InsAndShiftInsWinOverAFocusedCellEditor) {
  QApplication::clipboard()->setText(QStringLiteral("PASTED"));
  grid->setFocus();
  grid->setCurrentIndex(model.index(1, 1));
  grid->edit(model.index(1, 1));
  // The open cell editor is a QLineEdit holding the focus, for which Shift+Ins is its own paste
  // key.
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("12"));

  Press(Qt::SHIFT | Qt::Key_Insert);
  Press(Qt::Key_Insert);
  EXPECT_EQ(runs["Wide"], 1);
  EXPECT_EQ(runs["Narrow"], 1);
  // The text stays 12: the commands took both keys before the editor saw them.
  EXPECT_EQ(editor->text(), QStringLiteral("12"));

  // With the command disabled the key is the editor's again.
  table->SetEnabled("Wide", false);
  Press(Qt::SHIFT | Qt::Key_Insert);
  EXPECT_EQ(runs["Wide"], 1);
  // 12PASTED: the editor pasted the clipboard text set at the start of the test after the 12
  // already there.
  EXPECT_EQ(editor->text(), QStringLiteral("12PASTED"));
}

TEST_F(CommandTableTest, NoCommandRunsWhileAModalDialogIsOpen) {
  QDialog dialog(&window);
  int whileOpen = -1;
  // With the dialog as context, the lambda runs inside exec's loop while the dialog is modal.
  QTimer::singleShot(0, &dialog, [&] {
    QTest::keyClick(dialog.windowHandle(), Qt::Key_F5);
    QTest::keyClick(label, Qt::Key_F5);  // even straight into the main window
    whileOpen = runs["Check"];
    dialog.reject();
  });
  dialog.exec();
  EXPECT_EQ(whileOpen, 0);
  // After the dialog is gone, reactivating the main window lets F5 run Check again.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Press(Qt::Key_F5);
  EXPECT_EQ(runs["Check"], 1);
}

TEST_F(CommandTableTest, KeysOfAnotherWindowRunNothing) {
  QWidget other;
  auto* edit = new QLineEdit(&other);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  edit->setFocus();
  // F5 goes both to the other window and straight to its edit; neither run reaches the main
  // window's commands.
  QTest::keyClick(other.windowHandle(), Qt::Key_F5);
  QTest::keyClick(edit, Qt::Key_F5);
  EXPECT_EQ(runs["Check"], 0);
}

TEST_F(CommandTableTest, DefaultMarkClearsOnlyItsSiblings) {
  table->SetDefault("FormP");
  table->SetDefault("P1");
  table->SetDefault("P71");
  // P72 takes the mark from its sibling P71, which the bold fonts below show as well.
  table->SetDefault("P72");
  EXPECT_TRUE(table->IsDefault("FormP"));
  EXPECT_TRUE(table->IsDefault("P1")) << "a default in a submenu leaves its parent menu's mark";
  EXPECT_FALSE(table->IsDefault("P71"));
  EXPECT_TRUE(table->IsDefault("P72"));
  EXPECT_FALSE(table->Action("P71")->font().bold());
  EXPECT_TRUE(table->Action("P72")->font().bold());

  table->SetDefault("P7");  // a sibling of P1 in the form menu
  EXPECT_FALSE(table->IsDefault("P1"));
  EXPECT_TRUE(table->IsDefault("P7"));
  EXPECT_TRUE(table->IsDefault("P72"));
  table->SetDefault("Print");  // on the menu bar
  // Print is a sibling of FormP on the menu bar, so FormP loses its mark while P7 inside FormP
  // keeps its own.
  EXPECT_FALSE(table->IsDefault("FormP"));
  EXPECT_TRUE(table->IsDefault("P7"));
}

TEST_F(CommandTableTest, ATickStaysThroughEveryClick) {
  table->SetTicked("P72");
  QMenu* form = table->Menu("FormP");
  QMenu* section = table->Menu("P7");
  // Three clicks in a row: a ticked item stays checked, though triggering a checkable action
  // toggles it.
  for (int click = 1; click <= 3; ++click) {
    // Clicked in the open menu, as a user does.
    form->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Making the submenu action active and opening the submenu at its top right opens the nested
    // menu as a user's hover would.
    form->setActiveAction(section->menuAction());
    section->popup(form->mapToGlobal(form->actionGeometry(section->menuAction()).topRight()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(section));
    QTest::mouseClick(section, Qt::LeftButton, {}, section->actionGeometry(table->Action("P72")).center());
    EXPECT_EQ(runs["P72"], click);
    EXPECT_TRUE(table->Action("P72")->isChecked()) << "after click " << click;
    form->hide();
  }
  table->Action("P72")->trigger();
  EXPECT_TRUE(table->Action("P72")->isChecked());
  EXPECT_TRUE(table->IsTicked("P72"));
  // P71 was never ticked and is not even checkable, so a tick belongs to one item only.
  EXPECT_FALSE(table->Action("P71")->isCheckable());
  EXPECT_FALSE(table->IsTicked("P71"));
}

TEST_F(CommandTableTest, CaptionsAreShownAsGivenWithTheShortcutText) {
  table->AddCommand("Amp", "Ziyan & ödəmə ", "Ops", QKeySequence(Qt::CTRL | Qt::Key_F6));
  EXPECT_EQ(table->Caption("Amp"), "Ziyan & ödəmə ");
  // The ampersand is doubled so Qt shows it instead of taking it as a mnemonic, and the shortcut
  // text follows a tab.
  EXPECT_EQ(table->Action("Amp")->text(), QStringLiteral("Ziyan && ödəmə \tCtrl+F6"));
  EXPECT_EQ(table->Action("Wide")->text(), QStringLiteral("WIDE screen format\tShift+Ins"));
  EXPECT_EQ(table->Menu("Ops")->title(), QStringLiteral("Səhvlər  və əməliyyatlar       "));
  EXPECT_TRUE(table->Action("Amp")->shortcut().isEmpty()) << "Qt's own shortcut stays unused";
  // An item without a handler runs and does nothing.
  EXPECT_TRUE(table->Trigger("Amp"));
}

TEST_F(CommandTableTest, RejectsUnknownAndRepeatedNames) {
  EXPECT_THROW(table->AddMenu("Ops", "again"), std::invalid_argument);
  EXPECT_THROW(table->AddCommand("New", "x", "NoSuchMenu"), std::invalid_argument);
  EXPECT_THROW(table->AddCommand("New", "x", "Check"), std::invalid_argument) << "a command is no menu";
  // The setters throw out_of_range for an unknown name, while the adding calls throw
  // invalid_argument.
  EXPECT_THROW(table->SetEnabled("NoSuchItem", false), std::out_of_range);
}

TEST_F(CommandTableTest, AnEscapingExceptionIsShownAndTheProgramGoesOn) {
  int runsBefore = 0;
  // Counting before the throw shows, with runsBefore of 2, that the first exception did not stop
  // the second press.
  table->SetHandler("Check", [&] {
    ++runsBefore;
    throw std::runtime_error("Fayl yazılmadı");
  });
  Press(Qt::Key_F5);
  Press(Qt::Key_F5);
  EXPECT_EQ(runsBefore, 2);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "Fayl yazılmadı");
  EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
}

// A command that runs out of memory, by its key as by a click, says which it was, and
// the program goes on.
TEST_F(CommandTableTest, ACommandThatRunsOutOfMemorySaysWhichAndTheProgramGoesOn) {
  table->SetHandler("Check", [] { throw std::bad_alloc(); });
  Press(Qt::Key_F5);
  EXPECT_TRUE(table->Trigger("Check"));
  // The expected text is built from the command's caption, which the last check finds in it
  // between quotes.
  const std::string told = OutOfMemoryMessage(table->Caption("Check"));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{told, told}));
  EXPECT_NE(told.find("\"" + table->Caption("Check") + "\""), std::string::npos);
}

TEST(Dispatch, ShowsWhatEscapesTheHandler) {
  struct Case {
    const char* what;
    Handler handler;
    std::string_view command;
    bool completes;
    std::vector<std::string> shown;
  };
  const auto outOfMemory = [] { throw std::bad_alloc(); };
  // A thrown 42 is no std::exception, so an empty text is shown; the caption "  Hesabatı  yoxla
  // " appears as "Hesabatı  yoxla", its inner double blank kept.
  const Case cases[] = {
      {"returns", [] {}, "Yoxla", true, {}},
      {"empty handler", Handler{}, {}, true, {}},
      {"std::exception", [] { throw std::out_of_range("Sıra 3: xəta"); }, "Yoxla", false, {"Sıra 3: xəta"}},
      {"no thread", [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread"); },
       "Yoxla", false, {std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread").what()}},
      {"anything else", [] { throw 42; }, {}, false, {""}},
      // Out of memory: the command named as its caption reads, without the blanks around it.
      {"out of memory in a command", outOfMemory, "  Hesabatı  yoxla   ", false,
       {"Yaddaş çatmadı: \"Hesabatı  yoxla\" əmri yerinə yetirilmədi."}},
      {"out of memory elsewhere", outOfMemory, {}, false, {"Yaddaş çatmadı: əməliyyat yerinə yetirilmədi."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_fakes::FakeMessageBoxes boxes;
    // Dispatch returns true only when the handler returns; an empty handler counts as completed
    // and shows nothing.
    EXPECT_EQ(Dispatch(c.handler, boxes, c.command), c.completes);
    EXPECT_EQ(boxes.Texts(), c.shown);
  }
}

}  // namespace
}  // namespace wb::gui
