// The consolidation commands, driven from the menu and the hidden F9.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "complaints/app/form1.h"
#include "complaints/app/form1_check.h"
#include "complaints/app_tests/window_test.h"
#include "complaints/model/units.h"
#include "testing/accessible_text.h"
#include "testing/fakes.h"
#include "testing/temp_folder.h"

namespace brannoc {
namespace {

using testing_fakes::TempFolder;

// Each time a bar is shown: the progress bars of its window that an assistive client then
// finds showing.
class ShowsOf : public QObject {
 public:
  explicit ShowsOf(QWidget& bar) : bar_(bar) { bar.installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &bar_ && event->type() == QEvent::Show)
      showing.push_back(testing_fakes::ProgressBarsShowing(bar_.window()));
    return false;
  }
  std::vector<std::vector<QString>> showing;

 private:
  QWidget& bar_;
};

class Form1ConsolidationTest : public WindowTest {
 protected:
  std::filesystem::path FileAt(int position) const {
    return dir / (std::string(ConsolidationUnitList()[static_cast<std::size_t>(position)].key) + "_brannoc.dat");
  }
  // Form 1, column 2, row 3 holds the position; form 2 holds 1.
  void WriteSource(int position) const { WriteImage(FileAt(position), {{1, 2, 3, position}, {2, 1, 1, 1}}); }
  std::int32_t CellAt(int position, int b, int c, int r) const {
    return CellOf(TempFolder::ReadAll(FileAt(position)), b, c, r);
  }

  TForm1& Start() { return WindowTest::Start(Until::Active); }
  QProgressBar& ProgressBar2() { return *form->findChild<QProgressBar*>("ProgressBar2"); }
  wb::gui::ErrorWindow& RichEdit1() { return *form->checking().RichEdit1; }
};

TEST_F(Form1ConsolidationTest, TheCountryLevelShowsItsTotalsWithoutOwnerAndHidesTheProgressBar) {
  int sum = 0;
  for (int p = 1; p <= 70; ++p) {
    if (p == 1) continue;  // rebuilt from the departments, of which there are none
    WriteSource(p);
    sum += p;
  }
  TForm1& f = Start();
  EXPECT_FALSE(ProgressBar2().isVisible());  // nothing of it is drawn before a run
  EXPECT_EQ(ProgressBar2().geometry(), QRect(343, 276, 513, 33));
  EXPECT_EQ(testing_fakes::ProgressBarName(&ProgressBar2()), "Respublika üzrə formalar cəmlənir");

  ShowsOf shows(ProgressBar2());
  ASSERT_TRUE(f.MainMenu1->Trigger("Respublikazrbtnformalarcml1"));

  // Shown once while the run adds up, to assistive technology too.
  EXPECT_EQ(shows.showing, (std::vector<std::vector<QString>>{{"Respublika üzrə formalar cəmlənir"}}));
  EXPECT_FALSE(ProgressBar2().isVisible());
  EXPECT_EQ(ProgressBar2().minimum(), 5);
  EXPECT_EQ(ProgressBar2().maximum(), 153);
  EXPECT_EQ(ProgressBar2().value(), 141);
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kCountryLevel);
  EXPECT_EQ(f.state().LoadedUnit, 0);
  EXPECT_EQ(f.AdvStringGrid1->Text(2, 5), std::to_string(sum));
  EXPECT_EQ(CellAt(0, 2, 1, 1), 69);
  EXPECT_TRUE(RichEdit1().isVisible());
  // The central apparatus, summed from no department, is an empty source.
  EXPECT_EQ(f.checking().log.Lines().size(), 3u + 2);
  EXPECT_EQ(testing_fakes::AccessibleLines(&RichEdit1()), testing_fakes::ShownLogLines(f.checking().log));
  EXPECT_EQ(beeper.beeps, (std::vector<testing_fakes::Beep>{{700, 700}}));
  EXPECT_TRUE(boxes.shown.empty());

  // A unit switch does not save the totals shown; the save command does.
  f.AdvStringGrid1->SetText(2, 5, "1");
  Choose(20);
  EXPECT_EQ(CellAt(0, 1, 2, 3), sum);
  Choose(kCountryLevel);
  f.AdvStringGrid1->SetText(2, 5, "1");
  ASSERT_TRUE(f.MainMenu1->Trigger("Yekunformanyaddasaxla1"));
  EXPECT_EQ(CellAt(0, 1, 2, 3), 1);
}

TEST_F(Form1ConsolidationTest, TheCentralApparatusFocusesItsListAndF9AddsTheCountrysForm1) {
  for (int p = 83; p <= 102; ++p) WriteSource(p);
  TForm1& f = Start();
  ASSERT_TRUE(f.MainMenu1->Trigger("Mrkziaparatzrcml1"));
  EXPECT_TRUE(RichEdit1().isVisible());
  EXPECT_TRUE(RichEdit1().hasFocus());
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kCentralApparatus);
  EXPECT_EQ(CellAt(1, 2, 1, 1), 20);

  // F9, on a hidden item: the country level's form 1 from the central apparatus (the
  // only source present); its form 2 stays as the country level's file had it.
  auto country = std::make_unique<BrannocImage>();
  country->at(2, 1, 1) = 7;
  ASSERT_TRUE(country->WriteFile(FileAt(0)));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
  int departments = 0;
  for (int p = 83; p <= 102; ++p) departments += p;
  EXPECT_EQ(CellAt(0, 1, 2, 3), departments);
  EXPECT_EQ(CellAt(0, 2, 1, 1), 7);
  EXPECT_EQ(f.ComboBox1->SelectedIndex(), kCountryLevel);
}

TEST_F(Form1ConsolidationTest, TheFirstCountryLevelRunDrawsTheWindowNoMoreOftenThanASecond) {
  for (int p = 2; p <= 6; ++p) WriteSource(p);
  Start();
  CheckTheFirstRunDrawsTheWindowNoMoreOftenThanASecond("Respublikazrbtnformalarcml1");
}

}  // namespace
}  // namespace brannoc
