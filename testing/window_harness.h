#pragma once
// The fixture of a program's window tests: a fresh working folder and the platform
// fakes, the main window made on them and shown, what a user does to it (typing into
// the grid, keys, the unit selector, menu commands, the mouse on a cell, the window's
// activation), the error window's lines, and the report files in the folder; and the
// fixture of the sending tests, with real peers on loopback. What differs between the
// programs each names once in a WindowProgram (a SendProgram).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <concepts>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/accessible_text.h"
#include "testing/fake_print_target.h"
#include "testing/fakes.h"
#include "testing/paint_counter.h"
#include "testing/peers.h"
#include "testing/quick_mailer.h"
#include "testing/temp_folder.h"
#include "testing/transfer_poker.h"
#include "workbench/core/error_log.h"
#include "workbench/core/report_book.h"
#include "workbench/core/send_settings.h"
#include "workbench/core/write_failure.h"
#include "workbench/gui/error_window.h"
#include "workbench/gui/print_target.h"

namespace testing_fakes {

// A program as its window tests see it: its main window (Form), what the window is
// made with (Services: the working folder and the platform services), its report
// image, the name of a unit's data file on a date, its settings file, the error
// window with the error log it shows, and where that window's list is printed (null:
// where the settings file says).
template <typename P>
concept WindowProgram = requires(typename P::Form& form, int unit, const wb::Date& date) {
  typename P::Services;
  typename P::Image::CellType;
  { P::FileName(unit, date) } -> std::convertible_to<std::string>;
  { P::kSettingsFile } -> std::convertible_to<std::string_view>;
  { P::ErrorLog(form) } -> std::convertible_to<const wb::ErrorLog&>;
  { P::ErrorWindow(form) } -> std::same_as<wb::gui::ErrorWindow&>;
  { P::ErrorListPrintTarget(form) } -> std::same_as<wb::gui::PrintTarget*&>;
};

// The types a WindowProgram names: its main window, what the window is made with and
// its report image.
template <typename FormType, typename ServicesType, typename ImageType>
struct WindowProgramTypes {
  using Form = FormType;
  using Services = ServicesType;
  using Image = ImageType;
};

template <WindowProgram Program>
class WindowTest : public ::testing::Test {
 protected:
  using Form = typename Program::Form;
  using Image = typename Program::Image;
  using Value = typename Image::CellType;

  // A figure and the cell of a report that holds it.
  struct Figure {
    int t, c, r;
    Value value;
  };

  // How far Start takes the window once it is shown.
  enum class Until {
    Exposed,  // activated and drawn on its screen
    Active,   // activated and the active window
    Shown,    // shown only: the test activates it itself
  };

  // Makes the window with services, lets prepare give it what it must hold before it
  // shows (other fakes, its size), shows it and waits as until says.
  Form& Start(Until until = Until::Exposed, const std::function<void(Form&)>& prepare = {}) {
    form = std::make_unique<Form>(services);
    if (prepare) prepare(*form);
    form->show();
    if (until == Until::Shown) return *form;
    form->activateWindow();
    if (until == Until::Active) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    } else {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    return *form;
  }

  // The window is gone before anything it was given (the fakes of this fixture and of
  // the tests' own fixtures).
  void TearDown() override { form.reset(); }

  // Types text into data cell (c, r) of the view on screen as a user does, and presses
  // Enter unless told to leave the editor open.
  void Type(int c, int r, const char* text, bool pressEnter = true) {
    form->AdvStringGrid1->setFocus();
    form->AdvStringGrid1->SetCurrentCell(c, r + 2);
    QTest::keyClicks(form->AdvStringGrid1, text);
    if (pressEnter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // Presses key on the widget that has the focus, or on the window when none has.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  // The user picks unit from the selector.
  void Choose(int unit) { emit form->ComboBox1->chosen(unit); }
  // The user clicks the selector with button, through the window as the window
  // system delivers a click.
  void ClickSelector(Qt::MouseButton button) const {
    QTest::mouseClick(form->windowHandle(), button, {}, form->ComboBox1->mapTo(form.get(), form->ComboBox1->rect().center()));
  }
  // The widget that has the keyboard focus.
  static QWidget* Focused() { return QApplication::focusWidget(); }
  // The user opens the selector's list with a click and closes it again with Esc.
  void OpenAndCloseSelectorList() const {
    ClickSelector(Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
  }
  // Chooses the menu item of that name: false when it is disabled or out of reach.
  bool Trigger(std::string_view item) { return form->MainMenu1->Trigger(item); }

  QWidget* Viewport() const { return form->AdvStringGrid1->viewport(); }
  QPoint CentreOf(int column, int gridRow) const { return form->AdvStringGrid1->CellRect(column, gridRow).center(); }
  // Moves the mouse onto grid cell (column, gridRow), which must be on screen, and
  // double-clicks it.
  void DoubleClick(int column, int gridRow) const {
    const QPoint at = CentreOf(column, gridRow);
    ASSERT_TRUE(Viewport()->rect().contains(at)) << column << "," << gridRow;
    QTest::mouseMove(Viewport(), at);
    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  // The mouse rests over grid cell (column, gridRow): the grid is asked for its hint.
  void RestOver(int column, int gridRow) const {
    const QPoint at = CentreOf(column, gridRow);
    QHelpEvent event(QEvent::ToolTip, at, Viewport()->mapToGlobal(at));
    QApplication::sendEvent(Viewport(), &event);
  }
  // The hint shown when the mouse rests over grid cell (column, gridRow).
  std::string HintOver(int column, int gridRow) const {
    RestOver(column, gridRow);
    return QToolTip::text().toStdString();
  }

  // Answers the message boxes the window opens with key once each is up, and keeps
  // their texts in order.
  class BoxAnswerer {
   public:
    explicit BoxAnswerer(Qt::Key key) {
      QObject::connect(&poll_, &QTimer::timeout, [this, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box == answered_) return;
        answered_ = box;
        texts.push_back(box->text().toStdString());
        QTest::keyClick(box, key);
      });
      poll_.start(10);
    }
    std::vector<std::string> texts;

   private:
    QTimer poll_;
    QPointer<QMessageBox> answered_;
  };

  // The download of an update the program did not live to put in place (download, in
  // the working folder) goes at start-up once it is more than a minute old; one just
  // written may be another instance's download under way.
  void CheckStartUpRemovesAnUpdatesDownloadLeftBehind(const std::string& download) {
    const std::pair<std::chrono::minutes, bool> cases[] = {{std::chrono::minutes(2), true}, {std::chrono::minutes(0), false}};
    for (const auto& [age, removed] : cases) {
      SCOPED_TRACE(age.count());
      TempFolder::WriteAll(dir / download, "part of a build");
      TempFolder::SetModifiedAgo(dir / download, age);
      Start();
      EXPECT_EQ(std::filesystem::exists(dir / download), !removed);
      form.reset();
    }
  }

  // Once the window has been drawn the first time, the busy cursor of the network
  // transfers is made ready on a window that is never shown, and nothing of it stays:
  // no window more, no cursor of it on the program's window or over the program.
  void CheckTheBusyCursorIsMadeReadyOnceTheWindowIsFirstIdle() {
    struct CursorWatch final : QObject {
      int busyOnUnseenWindow = 0, busyOnShownWindow = 0;
      QPointer<QWindow> unseen;
      bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() != QEvent::CursorChange || window == nullptr || window->cursor().shape() != Qt::WaitCursor)
          return false;
        if (window->isVisible() || window->isExposed()) {
          ++busyOnShownWindow;
        } else {
          ++busyOnUnseenWindow;
          unseen = window;
        }
        return false;
      }
    } watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    Form& f = Start();
    const bool made = QTest::qWaitFor([&watch] { return watch.busyOnUnseenWindow > 0; }, 20000);
    QCoreApplication::instance()->removeEventFilter(&watch);
    EXPECT_TRUE(made) << "the busy cursor was not made ready";
    EXPECT_EQ(watch.busyOnUnseenWindow, 1);
    EXPECT_EQ(watch.busyOnShownWindow, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(watch.unseen.isNull()) << "the window the cursor was made ready on stays";
  }

  // The keyboard's way between the grid and the selector, on unit (whose file holds a
  // figure) and the unit after it: Ctrl+Tab leaves the grid for the selector, from a
  // figure half typed too, and Ctrl+Shift+Tab comes back to where the focus was;
  // meanwhile the arrows are the selector's, and Tab stays the grid's. A unit switch
  // gives the grid the focus when switchFocusesGrid.
  void CheckCtrlTabBetweenGridAndSelector(int unit, bool switchFocusesGrid) {
    WriteReport(unit, 1, 1, 1, 3);
    Form& f = Start(Until::Active);
    f.AdvStringGrid1->setFocus();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), f.ComboBox1);
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focused(), f.AdvStringGrid1);

    Type(2, 2, "17", /*pressEnter=*/false);
    QWidget* editor = Focused();
    ASSERT_TRUE(f.AdvStringGrid1->isAncestorOf(editor));
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), f.ComboBox1);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);  // Shift+Tab as X11 gives it
    EXPECT_EQ(Focused(), editor);
    Key(Qt::Key_Return);
    EXPECT_EQ(f.AdvStringGrid1->Text(2, 4), "17");

    Key(Qt::Key_Tab, Qt::ControlModifier);
    Key(Qt::Key_Down);
    EXPECT_EQ(f.ComboBox1->SelectedIndex(), unit + 1);
    EXPECT_EQ(f.state().LoadedUnit, unit + 1);
    EXPECT_EQ(CellInFile(unit, 1, 2, 2), 17);
    if (!switchFocusesGrid) {
      EXPECT_EQ(Focused(), f.ComboBox1);
      Key(Qt::Key_Tab, Qt::ControlModifier);
    }
    EXPECT_EQ(Focused(), f.AdvStringGrid1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), f.AdvStringGrid1);
  }

  // Started without any data file (the country level in a disabled grid), the keyboard
  // begins in the unit selector, the focused object an assistive client is told of:
  // Down chooses the next unit as a click does and enables the grid, Ctrl+Tab reaches
  // the grid unless the unit switch gives it the focus, "7" and Return land in its
  // current cell, and closing the window keeps the 7 in that unit's file.
  void CheckWithoutFilesTheKeyboardBeginsInTheSelector(bool switchFocusesGrid) {
    Form& f = Start(Until::Active);
    ASSERT_FALSE(f.AdvStringGrid1->IsEnabled());
    ASSERT_EQ(f.state().SelectedUnit, wb::kCountryLevel);
    EXPECT_TRUE(QTest::qWaitFor([&f] { return Focused() == f.ComboBox1; }))
        << "the focus is on " << (Focused() != nullptr ? Focused()->metaObject()->className() : "nothing");
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(f.ComboBox1)->state().focused);

    Key(Qt::Key_Down);
    const int unit = wb::kCountryLevel + 1;
    EXPECT_EQ(f.ComboBox1->SelectedIndex(), unit);
    EXPECT_EQ(f.state().LoadedUnit, unit);
    EXPECT_TRUE(f.AdvStringGrid1->IsEnabled());
    if (!switchFocusesGrid) {
      EXPECT_EQ(Focused(), f.ComboBox1);
      Key(Qt::Key_Tab, Qt::ControlModifier);
    }
    ASSERT_EQ(Focused(), f.AdvStringGrid1);
    const auto [column, row] = f.AdvStringGrid1->CurrentCell();
    ASSERT_TRUE(f.AdvStringGrid1->IsCellEditable(column, row));
    Key(Qt::Key_7);
    Key(Qt::Key_Return);
    const int table = f.state().ShownTable;
    f.close();
    EXPECT_EQ(ender.codes, std::vector<int>{-1});
    EXPECT_EQ(CellInFile(unit, table, column, row - 2), 7);
  }

  // In the grid that disable (run on the window started) leaves disabled with the
  // keyboard focus, Tab and Shift+Tab (as X11 gives it) each lead on to the next control
  // that takes the focus, here the unit selector; Ctrl+Tab goes back to the grid.
  void CheckTabAndShiftTabLeadOutOfTheDisabledGrid(const std::function<void(Form&)>& disable) {
    Form& f = *form;
    disable(f);
    ASSERT_FALSE(f.AdvStringGrid1->IsEnabled());
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers{}},
                                         std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
      SCOPED_TRACE(key);
      if (Focused() != f.AdvStringGrid1) Key(Qt::Key_Tab, Qt::ControlModifier);
      ASSERT_EQ(Focused(), f.AdvStringGrid1);
      Key(key, modifiers);
      EXPECT_EQ(Focused(), f.ComboBox1);
      EXPECT_FALSE(f.AdvStringGrid1->IsEnabled());
    }
  }

  // After F5 a key that hides the error window gives the keyboard back to the grid: the
  // window is left (its lines cleared, the grid and the selector enabled), the grid has
  // the focus and takes the figure typed next into its current cell, and Ctrl+Tab
  // reaches the selector. The window is started on a unit whose report the check finds.
  void CheckAKeyThatHidesTheErrorWindowGivesTheKeysToTheGrid() {
    Form& f = *form;
    auto* errorWindow = f.template findChild<QWidget*>("RichEdit1");
    ASSERT_NE(errorWindow, nullptr);
    Key(Qt::Key_F5);
    ASSERT_TRUE(errorWindow->isVisible());
    ASSERT_EQ(Focused(), errorWindow);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(errorWindow->isVisible());
    EXPECT_TRUE(Program::ErrorLog(f).Lines().empty());
    EXPECT_TRUE(f.AdvStringGrid1->IsEnabled());
    EXPECT_TRUE(f.ComboBox1->isEnabled());
    EXPECT_EQ(Focused(), f.AdvStringGrid1);

    const auto [column, row] = f.AdvStringGrid1->CurrentCell();
    ASSERT_TRUE(f.AdvStringGrid1->IsCellEditable(column, row));
    QTest::keyClicks(Focused(), "47");
    Key(Qt::Key_Return);
    EXPECT_EQ(f.AdvStringGrid1->Text(column, row), "47");
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), f.ComboBox1);
  }

  // A way the user gives the selector the keyboard focus.
  using SelectorFocus = std::pair<const char*, std::function<void()>>;
  SelectorFocus ByRightClick() {
    return {"a right-click", [this] { ClickSelector(Qt::RightButton); }};
  }
  SelectorFocus ByClickAndEsc() {
    return {"a click and Esc", [this] { OpenAndCloseSelectorList(); }};
  }
  SelectorFocus ByCtrlTab() {
    return {"Ctrl+Tab", [this] {
              form->AdvStringGrid1->setFocus();
              Key(Qt::Key_Tab, Qt::ControlModifier);
            }};
  }
  // A character typed, as the user types it, while the selector has the focus given
  // each way shows the country level; the window starts on unit, whose file holds a
  // figure.
  void CheckACharacterTypedIntoTheSelectorShowsTheCountryLevel(int unit, const std::vector<SelectorFocus>& ways) {
    WriteReport(wb::kCountryLevel, 1, 1, 1, 9);
    WriteReport(unit, 1, 1, 1, 3);
    for (const auto& [way, focus] : ways) {
      SCOPED_TRACE(way);
      Form& f = Start(Until::Active);
      focus();
      ASSERT_EQ(Focused(), f.ComboBox1);
      Key(Qt::Key_R);
      EXPECT_EQ(f.ComboBox1->SelectedIndex(), wb::kCountryLevel);
      EXPECT_EQ(f.ComboBox1->currentText(), f.ComboBox1->itemText(wb::kCountryLevel));
      EXPECT_EQ(f.state().SelectedUnit, wb::kCountryLevel);
      EXPECT_EQ(f.state().LoadedUnit, wb::kCountryLevel);
      EXPECT_EQ(f.AdvStringGrid1->Text(1, 3), "9");
      form.reset();
    }
  }

  // When the window's own message box about a failed save of unit's file is answered,
  // the keyboard focus is back where it was: in the grid.
  void CheckTheFocusIsBackInTheGridAfterAFailedSavesMessage(int unit) {
    services.messageBoxes = nullptr;
    WriteReport(unit, 1, 1, 1, 3);
    Form& f = Start(Until::Active);
    PutAFolderInPlaceOf(unit);
    Type(2, 2, "42");
    ASSERT_EQ(Focused(), f.AdvStringGrid1);
    const BoxAnswerer answerer(Qt::Key_Return);
    EXPECT_TRUE(Trigger("Yekunformanyaddasaxla1"));
    EXPECT_EQ(answerer.texts, std::vector<std::string>{wb::WriteFailureMessage(FolderInPlaceOf(unit))});
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(Focused(), f.AdvStringGrid1);
  }

  // The clerk chooses the menu item of that name as a way of the clerk's: through the
  // menu bar by the keyboard (Alt, the arrows, Return) or by the mouse.
  using MenuWay = std::pair<const char*, std::function<void(std::string_view item)>>;
  MenuWay ByKeys() {
    return {"the keyboard", [this](std::string_view item) { ChooseByKeys(item); }};
  }
  MenuWay ByMouse() {
    return {"the mouse", [this](std::string_view item) { ChooseByMouse(item); }};
  }
  // The menus from the menu bar down to the item's: the menu bar's item first, the
  // item itself last.
  std::vector<QAction*> MenuPath(std::string_view item) const {
    std::vector<QAction*> path;
    for (std::string name(item); !name.empty(); name = form->MainMenu1->Parent(name))
      path.insert(path.begin(), form->MainMenu1->Action(name));
    return path;
  }
  void ChooseByKeys(std::string_view item) {
    QWindow* window = form->windowHandle();
    QMenuBar* bar = form->menuBar();
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->activeAction() != nullptr; })) << "Alt did not reach the menu bar";
    const std::vector<QAction*> path = MenuPath(item);
    for (int step = 0; bar->activeAction() != path.front(); ++step) {
      ASSERT_LT(step, 64) << "the arrows do not reach " << item;
      QTest::keyClick(window, Qt::Key_Right);
    }
    for (std::size_t level = 1; level < path.size(); ++level) {
      QMenu* menu = path[level - 1]->menu();
      QTest::keyClick(window, level == 1 ? Qt::Key_Down : Qt::Key_Right);
      ASSERT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }));
      for (int step = 0; menu->activeAction() != path[level]; ++step) {
        ASSERT_LT(step, 64) << "the arrows do not reach " << item;
        QTest::keyClick(window, Qt::Key_Down);
      }
    }
    QTest::keyClick(window, Qt::Key_Return);
  }
  void ChooseByMouse(std::string_view item) {
    const std::vector<QAction*> path = MenuPath(item);
    QMenuBar* bar = form->menuBar();
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                      bar->mapTo(form.get(), bar->actionGeometry(path.front()).center()));
    for (std::size_t level = 1; level < path.size(); ++level) {
      QMenu* menu = path[level - 1]->menu();
      ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible() && menu->windowHandle() != nullptr; }));
      QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(path[level]).center());
    }
  }

  // After a command chosen through the menu bar each way, by the keyboard and by the
  // mouse, the keyboard focus is back in the grid it was in, on unit (whose file holds
  // a figure): also after the command's message boxes, each answered with Return (a
  // question's "No"). With failingSave no write of the unit's file can succeed. prepare
  // readies the folder before each start.
  void CheckTheGridHasTheFocusAfterChoosing(std::string_view item, int unit, bool failingSave,
                                            const std::vector<MenuWay>& ways, const std::function<void()>& prepare = {}) {
    services.messageBoxes = nullptr;
    for (const auto& [way, choose] : ways) {
      SCOPED_TRACE(way);
      WriteReport(unit, 1, 1, 1, 3);
      if (prepare) prepare();
      // Wide enough for the whole menu bar: no item goes into its overflow menu.
      Form& f = Start(Until::Active, [](Form& shown) {
        shown.resize(std::max(shown.width(), shown.menuBar()->sizeHint().width() + 40), shown.height());
      });
      if (failingSave) PutAFolderInPlaceOf(unit);
      f.AdvStringGrid1->setFocus();
      ASSERT_EQ(Focused(), f.AdvStringGrid1);
      {
        const BoxAnswerer answerer(Qt::Key_Return);
        choose(item);
        if (failingSave) {
          ASSERT_TRUE(QTest::qWaitFor([&answerer] { return !answerer.texts.empty(); }));
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
      }
      EXPECT_TRUE(f.isVisible());
      EXPECT_TRUE(QTest::qWaitFor([&f] { return Focused() == f.AdvStringGrid1; }))
          << "the focus is on " << (Focused() != nullptr ? Focused()->metaObject()->className() : "nothing");
      form.reset();
      std::filesystem::remove_all(FileOf(unit));
    }
  }

  // Started without any data file, after a command chosen through the menu bar each way
  // (a command that leaves the country level in the disabled grid), the selector has the
  // focus again, also when Ctrl+Tab had taken it to the disabled grid before.
  void CheckWithoutFilesTheSelectorHasTheFocusAfterChoosing(std::string_view item, const std::vector<MenuWay>& ways) {
    for (const auto& [way, choose] : ways) {
      for (const bool fromGrid : {false, true}) {
        SCOPED_TRACE(std::string(way) + (fromGrid ? ", from the grid" : ", from the selector"));
        // Wide enough for the whole menu bar: no item goes into its overflow menu.
        Form& f = Start(Until::Active, [](Form& shown) {
          shown.resize(std::max(shown.width(), shown.menuBar()->sizeHint().width() + 40), shown.height());
        });
        ASSERT_TRUE(QTest::qWaitFor([&f] { return Focused() == f.ComboBox1; }));
        if (fromGrid) {
          Key(Qt::Key_Tab, Qt::ControlModifier);
          ASSERT_EQ(Focused(), f.AdvStringGrid1);
        }
        choose(item);
        ASSERT_FALSE(f.AdvStringGrid1->IsEnabled());
        EXPECT_TRUE(QTest::qWaitFor([&f] { return Focused() == f.ComboBox1; }))
            << "the focus is on " << (Focused() != nullptr ? Focused()->metaObject()->className() : "nothing");
        form.reset();
      }
    }
  }

  // ---- a unit whose file cannot be written ----

  // A figure typed into table 1 of unit's report on screen: data cell (c, r).
  struct TypedCell {
    int unit, c, r;
  };
  // Unit typed.unit shown from its file, which then cannot be written, and 42 typed
  // into typed's cell: a figure the file does not hold.
  Form& StartUnableToSave(const TypedCell& typed) {
    WriteReport(typed.unit, 1, 1, 1, 3);
    Form& f = Start();
    PutAFolderInPlaceOf(typed.unit);
    Type(typed.c, typed.r, "42");
    return f;
  }
  // The failure of a write of unit's file: a folder stands in its place.
  wb::WriteFailure FolderInPlaceOf(int unit) const { return {FileOf(unit).filename().string(), EISDIR}; }

  // A switch to unit other keeps the figures and the unit whose file cannot be written
  // on screen, after the tone; once the file can be written again, the switch saves
  // and goes on.
  void CheckAUnitWhoseFileCannotBeWrittenKeepsItsFiguresOnScreen(const TypedCell& typed, int other) {
    Form& f = StartUnableToSave(typed);
    Choose(other);
    EXPECT_EQ(beeper.beeps, (std::vector<Beep>{{300, 300}}));
    EXPECT_EQ(f.state().SelectedUnit, typed.unit);
    EXPECT_EQ(f.ComboBox1->SelectedIndex(), typed.unit);
    EXPECT_EQ(f.state().LoadedUnit, typed.unit);
    EXPECT_EQ(f.AdvStringGrid1->Text(typed.c, typed.r + 2), "42");
    std::filesystem::remove(FileOf(typed.unit));
    Choose(other);
    EXPECT_EQ(CellInFile(typed.unit, 1, typed.c, typed.r), 42);
    EXPECT_EQ(f.state().LoadedUnit, other);
  }

  // A command of the window: its name and what the clerk does to run it.
  using Command = std::pair<const char*, std::function<void(Form&)>>;
  // Chooses the menu item of that name, which must be within reach.
  static std::function<void(Form&)> Chosen(const char* item) {
    return [item](Form& f) { EXPECT_TRUE(f.MainMenu1->Trigger(item)); };
  }
  // Chooses the menu item that switches restricted mode off, then item.
  static std::function<void(Form&)> ChosenUnrestricted(const char* restrictionsOff, const char* item) {
    return [restrictionsOff, item](Form& f) {
      f.MainMenu1->Trigger(restrictionsOff);
      EXPECT_TRUE(f.MainMenu1->Trigger(item));
    };
  }
  // Each command that writes the selected unit's file, run while typed's unit cannot be
  // written (prepare readies the window first), tells of the failed write in words,
  // once, naming the file and the reason, after the tone, and leaves the figures on
  // screen; the program goes on. The commands: the final save, the switch to unit
  // other, F5 and the organisation's mail channel, then the program's own.
  void CheckEveryCommandThatCannotWriteTheUnitsFileSaysSoNamingTheFile(const TypedCell& typed, int other,
                                                                       const std::vector<Command>& ownCommands,
                                                                       const std::function<void(Form&)>& prepare = {}) {
    std::vector<Command> commands = {
        {"Yekun formani yadda saxla", Chosen("Yekunformanyaddasaxla1")},
        {"the unit switch", [this, other](Form&) { Choose(other); }},
        {"F5", Chosen("Birbiryoxlama1")},
        {"the mail send", Chosen("Mrkziaparatdanhesabatgndrmancaqaparatn1")},
    };
    commands.insert(commands.end(), ownCommands.begin(), ownCommands.end());
    const std::string message = wb::WriteFailureMessage(FolderInPlaceOf(typed.unit));
    ASSERT_NE(message.find(FileOf(typed.unit).filename().string()), std::string::npos);
    for (const auto& [name, run] : commands) {
      SCOPED_TRACE(name);
      Form& f = StartUnableToSave(typed);
      if (prepare) prepare(f);
      boxes.shown.clear();
      beeper.beeps.clear();

      run(f);

      const std::vector<std::string> texts = boxes.Texts();
      EXPECT_EQ(std::count(texts.begin(), texts.end(), message), 1);
      ASSERT_FALSE(beeper.beeps.empty());
      EXPECT_EQ(beeper.beeps.front(), (Beep{300, 300}));
      EXPECT_EQ(f.book().images().WorkingImage.at(1, typed.c, typed.r), 42);
      EXPECT_TRUE(ender.codes.empty());
      form.reset();
      std::filesystem::remove(FileOf(typed.unit));
    }
  }

  // Leaving each way (ways, one after the other) while typed's unit cannot be written
  // asks first whether to leave without saving, naming the file and the reason; "No"
  // keeps the window and its figures, and a later close saves them once the folder
  // takes the file again, and ends the program with -1.
  void CheckLeavingWhenTheSaveFailsAsksAndNoKeepsTheWindowAndItsFigures(
      const TypedCell& typed, const std::vector<std::function<void(Form&)>>& ways) {
    Form& f = StartUnableToSave(typed);
    boxes.answers.assign(ways.size(), wb::MessageAnswer::No);
    for (const auto& leave : ways) leave(f);
    const std::string question = wb::LeaveUnsavedQuestion(FolderInPlaceOf(typed.unit));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(ways.size(), question));
    for (const ShownMessage& m : boxes.shown) EXPECT_EQ(m.buttons, wb::MessageButtons::YesNo);
    EXPECT_TRUE(ender.codes.empty());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.AdvStringGrid1->Text(typed.c, typed.r + 2), "42");

    std::filesystem::remove(FileOf(typed.unit));
    f.close();
    EXPECT_EQ(ender.codes, std::vector<int>{-1});
    EXPECT_EQ(CellInFile(typed.unit, 1, typed.c, typed.r), 42);
    EXPECT_EQ(boxes.shown.size(), ways.size());
  }
  // "Yes" to that question leaves without saving, as leaving ends: -1.
  void CheckLeavingWithoutSavingWhenTheSaveFailsEndsAsLeavingEnds(const TypedCell& typed) {
    Form& f = StartUnableToSave(typed);
    boxes.answers = {wb::MessageAnswer::Yes};
    f.close();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(ender.codes, std::vector<int>{-1});
    EXPECT_TRUE(std::filesystem::is_directory(FileOf(typed.unit)));
  }
  // "Yadda saxlamayaraq çıxş" ends the program with -1 and writes nothing of what was
  // typed into unit's report.
  void CheckLeavingWithoutSavingSavesNothing(int unit) {
    WriteReport(unit, 1, 1, 1, 3);
    Form& f = Start();
    Type(5, 5, "8");
    f.MainMenu1->Trigger("Sahvlerigoster1");
    EXPECT_EQ(ender.codes, std::vector<int>{-1});
    EXPECT_EQ(CellInFile(unit, 1, 5, 5), 0);
  }

  // At start-up the leftover of a killed save of unit's file or of a file of one of
  // names (the error list, the extracts) goes; a write just begun (perhaps in another
  // instance) keeps its temporary file, and files of other names are never touched.
  void CheckStartUpRemovesTheLeftoversOfKilledSavesOnly(int unit, std::initializer_list<const char*> names) {
    WriteReport(unit, 1, 1, 1, 3);
    std::vector<AtomicWriteLeftovers> files{AtomicWriteLeftovers(FileOf(unit))};
    for (const char* name : names) files.emplace_back(dir / name);
    const AtomicWriteLeftovers other(dir / "notes.txt");
    for (const auto& f : files) EXPECT_FALSE(f.OnlyTheKilledOneIsGone()) << f.killed;
    Start();
    for (const auto& f : files) EXPECT_TRUE(f.OnlyTheKilledOneIsGone()) << f.killed;
    EXPECT_TRUE(std::filesystem::exists(other.killed));
  }

  // ---- the error window ----

  // With F5's list of at least two lines on screen (the window started on such a
  // report), the keys that read the list leave it shown: Down moves the caret to the
  // next line, Shift+End selects that line and Ctrl+C copies it as the window shows it.
  // Esc, or a letter, then hides it as before.
  void CheckTheKeysThatReadTheErrorListLeaveItShownAndAnyOtherKeyHidesIt() {
    wb::gui::ErrorWindow& list = Program::ErrorWindow(*form);
    for (const Qt::Key hiding : {Qt::Key_Escape, Qt::Key_A}) {
      SCOPED_TRACE(hiding);
      Key(Qt::Key_F5);
      ASSERT_TRUE(list.isVisible());
      const std::vector<QString> lines = AccessibleLines(&list);
      ASSERT_GE(lines.size(), 2u);
      Key(Qt::Key_Down);
      EXPECT_TRUE(list.isVisible());
      EXPECT_EQ(CaretOffset(&list), lines[0].size() + 1);
      Key(Qt::Key_End, Qt::ShiftModifier);
      QApplication::clipboard()->clear();
      Key(Qt::Key_C, Qt::ControlModifier);
      EXPECT_EQ(QApplication::clipboard()->text(), lines[1]);
      EXPECT_TRUE(list.isVisible());
      Key(hiding);
      EXPECT_FALSE(list.isVisible());
    }
  }

  // A double-click on F5's list that cannot be printed (into a PDF file in a missing
  // folder, to a printer that refuses it, without a default printer) tells why, and
  // the list stays shown as it was; a key then hides it. start makes the window on a
  // report whose list F5 shows.
  void CheckAnErrorListThatCannotBePrintedIsReportedAndStaysShown(const std::function<Form&()>& start) {
    struct Case {
      std::string settings;
      std::string failure;  // not empty: the print target given, failing so
      std::string reason;
    };
    std::vector<Case> cases = {
        {"[print]\ntarget = pdf\nerrors_pdf_file = missing/sehvler.pdf\n", "",
         "PDF faylı yazıla bilmədi: " + (dir / "missing" / "sehvler.pdf").string()},
        {"", "Printer çapı qəbul etmədi: office", "Printer çapı qəbul etmədi: office"},
    };
    if (QPrinterInfo::defaultPrinter().isNull())
      cases.push_back({"[print]\ntarget = printer\n", "", "Sistemdə əsas printer tapılmadı."});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.settings + c.failure);
      TempFolder::WriteAll(dir.path() / Program::kSettingsFile, c.settings);
      Form& f = start();
      FakePrintTarget target;
      target.failure = c.failure;
      if (!c.failure.empty()) Program::ErrorListPrintTarget(f) = &target;
      wb::gui::ErrorWindow& list = Program::ErrorWindow(f);
      Key(Qt::Key_F5);
      const std::vector<std::string> lines = LogLines();
      boxes.shown.clear();
      QTest::mouseDClick(list.viewport(), Qt::LeftButton);
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Səhvlərin siyahısı çap olunmadı.\n" + c.reason});
      EXPECT_TRUE(list.isVisible());
      EXPECT_EQ(LogLines(), lines);
      Key(Qt::Key_A);  // the program goes on: a key hides the list
      EXPECT_FALSE(list.isVisible());
      form.reset();
    }
  }

  // ---- how often the window is drawn ----

  // The menu command item, run twice in the window started, draws the window the first
  // time no more often than the second: a first run leaves nothing extra to draw.
  void CheckTheFirstRunDrawsTheWindowNoMoreOftenThanASecond(std::string_view item) {
    PaintCounter counter(*form);
    const auto paints = counter.PaintsOfTwice([this, item] { ASSERT_TRUE(Trigger(item)); });
    EXPECT_GT(paints.second, 0);
    EXPECT_LE(paints.first, paints.second);
  }

  // The window is activated as the window system activates it; returns once what the
  // activation set off has run to its end.
  void Activate() {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &activate);
    // The activation's work is queued behind the event, as this mark is behind it: the
    // wait sees the mark only once the event loop that ran the work has returned.
    bool marked = false;
    QTimer::singleShot(0, form.get(), [&marked] { marked = true; });
    EXPECT_TRUE(QTest::qWaitFor([&marked] { return marked; }, 120000));
  }

  // The texts of the error window's lines.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (const wb::ErrorLine& line : Program::ErrorLog(*form).Lines()) lines.push_back(line.text);
    return lines;
  }

  // The data file of unit for the fixture's date.
  std::filesystem::path FileOf(int unit) const { return dir / Program::FileName(unit, clock.date); }
  // A report holding figures and nothing else, written as file.
  static void WriteImage(const std::filesystem::path& file, std::initializer_list<Figure> figures) {
    auto image = std::make_unique<Image>();
    for (const Figure& f : figures) image->at(f.t, f.c, f.r) = f.value;
    ASSERT_TRUE(image->WriteFile(file));
  }
  void WriteReport(int unit, std::initializer_list<Figure> figures) const { WriteImage(FileOf(unit), figures); }
  void WriteReport(int unit, int t, int c, int r, Value value) const { WriteReport(unit, {{t, c, r, value}}); }
  // Cell (t, c, r) as the bytes of a report file hold it; kNotAReport when they are
  // not one whole report.
  static constexpr Value kNotAReport = -12345;
  static Value CellOf(std::string_view bytes, int t, int c, int r) {
    if (bytes.size() != Image::kBytes) return kNotAReport;
    Value v;
    std::memcpy(&v, bytes.data() + sizeof(Value) * Image::Index(t, c, r), sizeof(Value));
    return v;
  }
  Value CellInFile(int unit, int t, int c, int r) const { return CellOf(TempFolder::ReadAll(FileOf(unit)), t, c, r); }
  // A folder in the place of unit's data file: no write of the file can succeed.
  void PutAFolderInPlaceOf(int unit) const {
    std::filesystem::remove(FileOf(unit));
    std::filesystem::create_directory(FileOf(unit));
  }

  TempFolder dir;
  FakeClock clock;
  FakeBeeper beeper;
  FakeMessageBoxes boxes;
  FakeProcessEnder ender;
  // What the window is made with: the working folder and the fakes.
  typename Program::Services services = OnTheFakes();
  std::unique_ptr<Form> form;

 private:
  typename Program::Services OnTheFakes() {
    typename Program::Services s;
    s.workFolder = dir.path();
    s.clock = &clock;
    s.beeper = &beeper;
    s.messageBoxes = &boxes;
    s.processEnder = &ender;
    return s;
  }
};

// A program as its sending tests see it besides: the share folders its settings file
// names ("key = \\share\\folder" lines of [share]).
template <typename P>
concept SendProgram = WindowProgram<P> && requires {
  { P::kShareFolders } -> std::convertible_to<std::string_view>;
};

// The fixture of a program's sending tests: real peers on loopback (smbd, as root, for
// the share channel; SMTP servers with implicit TLS for the mail channels), the
// accounts of both, and the settings file that names them.
template <SendProgram Program>
class SendWindowTest : public WindowTest<Program> {
 protected:
  using Form = typename WindowTest<Program>::Form;

  inline static const std::string kShareUser = "Dorv";
  inline static const std::string kSharePassword = "Sh4re$!-pw,#;=x";
  inline static const std::string kReportMailbox = "reports@example.org";
  inline static const std::string kBackupMailbox = "backup@example.com";
  inline static const std::string kOrganisationPassword = "0rg$!-Hn,T8q";
  inline static const std::string kBackupPassword = "b4ckUp7RqnZ4bTy9";

  static void SetUpTestSuite() {
    peers_ = std::make_unique<testing_peers::PeerFolder>();
    if (::geteuid() == 0) smbd_ = std::make_unique<testing_peers::SmbdPeer>(peers_->path() / "smbd", kShareUser, kSharePassword);
  }
  static void TearDownTestSuite() {
    smbd_.reset();
    peers_.reset();
  }
  static std::filesystem::path Certificates() { return peers_->certificates(); }

  // The names of the files in folder; none when it does not exist.
  static std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }
  std::string NameOf(int unit) const { return this->FileOf(unit).filename().string(); }
  std::string LastBox() const { return this->boxes.shown.empty() ? std::string() : this->boxes.shown.back().text; }

  // The settings file naming smbd (when it runs) with the share password given, the
  // report mailbox, and the two mail channels on their ports; readable by its owner
  // only unless told otherwise.
  void WriteSettings(const std::string& sharePassword = kSharePassword,
                     std::filesystem::perms perms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write) {
    std::string text = "[share]\nserver = 127.0.0.1\nport = " + std::to_string(smbd_ ? smbd_->port() : 1) +
                       "\nuser = " + kShareUser + "\npassword = " + sharePassword + "\n" +
                       std::string(Program::kShareFolders);
    text += "[mail]\nreport_mailbox = " + kReportMailbox + "\nca_file = " + (Certificates() / "ca.pem").string() + "\n";
    text += "[organisation_mail]\nserver = 127.0.0.1\nport = " + std::to_string(organisationPort) +
            "\npassword = " + kOrganisationPassword + "\n";
    text += "[backup_mail]\nserver = 127.0.0.1\nport = " + std::to_string(backupPort) + "\nmailbox = " + kBackupMailbox +
            "\npassword = " + kBackupPassword + "\n";
    const std::filesystem::path file = this->dir.path() / Program::kSettingsFile;
    TempFolder::WriteAll(file, text);
    std::filesystem::permissions(file, perms);
  }

  // An SMTP server for one mail channel, with its account, on the port the settings
  // name for that channel from now on; auth as testing_peers::SmtpPeer takes it.
  std::unique_ptr<testing_peers::SmtpPeer> StartMailServer(wb::MailChannel channel,
                                                           const std::string& certificate = "server",
                                                           const std::string& auth = "login") {
    static int serial = 0;
    const bool organisation = channel == wb::MailChannel::Organisation;
    auto peer = std::make_unique<testing_peers::SmtpPeer>(
        peers_->path() / ("smtp" + std::to_string(++serial)), Certificates() / (certificate + ".pem"),
        Certificates() / (certificate + ".key"), organisation ? kReportMailbox : kBackupMailbox,
        organisation ? kOrganisationPassword : kBackupPassword, auth);
    (organisation ? organisationPort : backupPort) = peer->port();
    return peer;
  }

  // The one message a mail channel delivered to server: from mailbox, logged in as it
  // (with its password, which the message does not hold), to the report mailbox, of
  // high priority, with the channel's body and unit's file (sentFile: its bytes as
  // sent) as its one attachment, both named as the file.
  void ExpectTheReportMessage(const testing_peers::SmtpPeer& server, int unit, const std::string& mailbox,
                              const std::string& password, std::string_view body, const std::string& sentFile) const {
    const auto received = server.Messages();
    ASSERT_EQ(received.size(), 1u) << server.Log() << "\n" << LastBox();
    const auto& m = received[0].meta;
    EXPECT_EQ(m.at("authenticated"), "1");
    EXPECT_EQ(m.at("login"), mailbox);
    EXPECT_EQ(m.at("mail_from"), mailbox);
    EXPECT_EQ(m.at("rcpt_to"), kReportMailbox);
    EXPECT_EQ(m.at("subject"), NameOf(unit));
    EXPECT_EQ(m.at("priority"), "urgent");
    EXPECT_EQ(m.at("x_priority"), "2");
    EXPECT_EQ(m.at("attachments"), "1");
    EXPECT_EQ(m.at("attachment_name"), NameOf(unit));
    EXPECT_EQ(m.at("body_encoding"), "quoted-printable");
    EXPECT_EQ(received[0].body, body);
    EXPECT_TRUE(received[0].attachment == sentFile) << "the attachment differs";
    EXPECT_EQ(received[0].raw.find(password), std::string::npos);
  }

  // A mail channel as the clerk runs it, and what the program says once it has sent.
  struct MailSend {
    const char* item;  // its menu item
    wb::MailChannel channel;
    std::function<void(Form&)> run;
    std::string sentText;
  };
  // Each channel run against a server that never answers, on the window start made
  // on unit's report: while the send waits, the event loop runs and the window paints
  // under the busy cursor, and nothing the clerk does reaches the program; the
  // time-out is told as without the guard and the window stays locked as after any
  // failed send (then timedOut checks what the program does not do after it).
  // Against a working server the next send, once the error window is left (the
  // backup channel: once another unit was chosen and the unit again), delivers
  // exactly one message.
  void CheckWhileTheMailServerNeverAnswersTheWindowLivesTakesNoInputAndThenWorksAgain(
      int unit, const std::vector<MailSend>& sends, const std::function<Form&()>& start,
      const std::function<void()>& timedOut = {}) {
    for (const MailSend& c : sends) {
      SCOPED_TRACE(c.item);
      this->boxes.shown.clear();
      this->ender.codes.clear();
      const testing_peers::StalledServer stalled;
      organisationPort = backupPort = stalled.port();
      WriteSettings();
      Form& f = start();
      QuickMailer mailer;
      f.sending().mail = &mailer;

      TransferPoker<Form> poker(f, c.item);
      c.run(f);
      poker.Stop();

      // The loop ran all along and the window painted; nothing reached the program.
      EXPECT_GE(poker.ticks, 3);
      EXPECT_GE(poker.paints, 2);
      EXPECT_TRUE(poker.busyCursor);
      EXPECT_FALSE(poker.triggered);
      EXPECT_EQ(mailer.sends, 1);
      // The time-out's message as without the guard, the lock as after any failed send.
      ASSERT_EQ(this->boxes.shown.size(), 1u);
      EXPECT_EQ(this->boxes.shown[0].text.rfind("Timeout was reached: ", 0), 0u) << this->boxes.shown[0].text;
      EXPECT_FALSE(f.ComboBox1->isEnabled());
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
      EXPECT_TRUE(this->ender.codes.empty());
      if (timedOut) timedOut();

      const auto server = StartMailServer(c.channel);
      WriteSettings();
      mailer.timeout = std::chrono::seconds(20);
      wb::gui::ErrorWindow& errors = Program::ErrorWindow(f);
      if (errors.isVisible()) QTest::keyClick(&errors, Qt::Key_Escape);
      if (c.channel == wb::MailChannel::Backup) {
        this->Choose(unit + 1);
        this->Choose(unit);
      }
      c.run(f);
      EXPECT_EQ(mailer.sends, 2);
      EXPECT_EQ(server->Messages().size(), 1u) << server->Log() << "\n" << LastBox();
      EXPECT_EQ(LastBox(), c.sentText);
      this->form.reset();
    }
  }

  // The backup channel, run on the window start made on unit's report, sends without
  // logging in to a server that does not offer AUTH LOGIN, and says it has sent.
  void CheckTheBackupChannelSendsWithoutAuthenticationToAServerThatDoesNotOfferLogin(int unit, const MailSend& backup,
                                                                                  const std::function<Form&()>& start) {
    const auto server = StartMailServer(wb::MailChannel::Backup, "server", "plain");
    WriteSettings();
    backup.run(start());
    const auto received = server->Messages();
    ASSERT_EQ(received.size(), 1u) << server->Log() << "\n" << LastBox();
    EXPECT_EQ(received[0].meta.at("authenticated"), "0");
    EXPECT_EQ(received[0].meta.at("mail_from"), kBackupMailbox);
    EXPECT_EQ(received[0].meta.at("subject"), NameOf(unit));
    EXPECT_EQ(this->boxes.Texts(), std::vector<std::string>{backup.sentText});
  }

  static inline std::unique_ptr<testing_peers::PeerFolder> peers_;
  static inline std::unique_ptr<testing_peers::SmbdPeer> smbd_;
  // The ports the settings file names for the mail channels.
  std::uint16_t organisationPort = 1, backupPort = 1;
};

}  // namespace testing_fakes
