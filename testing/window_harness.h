#pragma once
// The fixture of a program's window tests: a fresh working folder and the platform
// fakes, the main window made on them and shown, what a user does to it (typing into
// the grid, keys, the unit selector, menu commands, the mouse on a cell, the window's
// activation), the error window's lines, and the report files in the folder. What
// differs between the programs each names once in a WindowProgram.
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <concepts>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/fakes.h"
#include "testing/temp_folder.h"
#include "workbench/core/error_log.h"
#include "workbench/core/report_book.h"
#include "workbench/core/write_failure.h"

namespace testing_fakes {

// A program as its window tests see it: its main window (Form), what the window is
// made with (Services: the working folder and the platform services), its report
// image, the name of a unit's data file on a date, and the error log its error window
// shows.
template <typename P>
concept WindowProgram = requires(typename P::Form& form, int unit, const wb::Date& date) {
  typename P::Services;
  typename P::Image::CellType;
  { P::FileName(unit, date) } -> std::convertible_to<std::string>;
  { P::ErrorLog(form) } -> std::convertible_to<const wb::ErrorLog&>;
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
    EXPECT_EQ(answerer.texts, std::vector<std::string>{wb::WriteFailureMessage({FileOf(unit).filename().string(), EISDIR})});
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

}  // namespace testing_fakes
