/*
 * Tests the unit selector, a combo box that shows stored texts as readable names, reports user
 * picks and typed characters, and paints items in per-item colours. The fixture places one
 * selector in a shown, active window with four stored texts and a colour function. Each test then
 * drives it by code, by mouse or by keys and checks its signals, its selection and its painted
 * pixels. PixelsOf finds where an exact colour was drawn, for the painting tests.
 */
#include "workbench/gui/unit_selector.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <vector>

namespace wb::gui {
namespace {

// The rectangle covered by pixels of exactly this colour, if any.
std::optional<QRect> PixelsOf(const QImage& image, const QColor& colour) {
  // Converting first gives painted and grabbed images one pixel format, so the rgb() comparison,
  // which ignores alpha, treats both alike.
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  // An empty optional means no pixel matched; each match unites its 1×1 rectangle into the box, so
  // matches at (3,4) and (7,2) give QRect(3,2,5,3).
  std::optional<QRect> box;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x)
      if (argb.pixelColor(x, y).rgb() == colour.rgb()) box = box ? box->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
  return box;
}

class UnitSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    selector = new UnitSelector;
    layout->addWidget(selector);
    // Stored texts: Cyrillic letters stand for the code page's bytes.
    selector->SetItems({"РЕСПУБЛИКА", "Мərkəzi aparat", "Кцрдəмир", "Кəлбəcəр"});
    // Item 1 is the only one given a colour; the others get an invalid QColor, and the painting
    // tests expect them in the default text colour.
    selector->SetColourFunction([](int index) { return index == 1 ? QColor(Qt::red) : QColor(); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  QWidget window;
  UnitSelector* selector = nullptr;
};

TEST_F(UnitSelectorTest, ShowsTheStoredTextsAsTheFontDrawsThem) {
  ASSERT_EQ(selector->count(), 4);
  EXPECT_EQ(selector->itemText(0), QStringLiteral("RESPUBLİKA"));
  EXPECT_EQ(selector->itemText(2), QStringLiteral("Kürdəmir"));
  EXPECT_EQ(selector->StoredText(2), "Кцрдəмир");
  // Filling the list selects nothing, so the index starts at -1.
  EXPECT_EQ(selector->SelectedIndex(), -1);
}

TEST_F(UnitSelectorTest, ChosenOnlyWhenTheUserPicks) {
  QSignalSpy chosen(selector, &UnitSelector::chosen);
  // Both calls change the selection from code, and neither may emit chosen, so the spy must still
  // be empty.
  selector->SetSelectedIndexSilently(3);
  selector->setCurrentIndex(0);
  EXPECT_EQ(chosen.count(), 0);

  selector->showPopup();
  QAbstractItemView* list = selector->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // The click lands on the centre of row 2 of the open popup, so chosen must fire once with 2 as
  // its only argument.
  const QPoint second = list->visualRect(list->model()->index(2, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
  EXPECT_EQ(selector->SelectedIndex(), 2);
}

TEST_F(UnitSelectorTest, RightClickAsksForTheNextUnitAndShowsNoMenu) {
  // With a custom policy the window would report any context request that got past the selector,
  // so a count of zero shows the selector consumed it.
  window.setContextMenuPolicy(Qt::CustomContextMenu);
  QSignalSpy requested(selector, &UnitSelector::contextRequested);
  QSignalSpy parentMenu(&window, &QWidget::customContextMenuRequested);
  QSignalSpy chosen(selector, &UnitSelector::chosen);
  selector->SetSelectedIndexSilently(1);
  // Through the window, which turns the right button into a context menu request.
  QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, selector->mapTo(&window, selector->rect().center()));
  EXPECT_EQ(requested.count(), 1);
  EXPECT_EQ(parentMenu.count(), 0);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(chosen.count(), 0);
  EXPECT_EQ(selector->SelectedIndex(), 1);
}

TEST_F(UnitSelectorTest, ACharacterKeyIsReportedAndConsumed) {
  selector->setFocus();
  selector->SetSelectedIndexSilently(0);
  QSignalSpy typed(selector, &UnitSelector::characterTyped);
  QSignalSpy chosen(selector, &UnitSelector::chosen);
  // 'K' would jump to "Kürdəmir" by the list's own search.
  for (const char key : {'K', 'k', '5', ' '}) {
    SCOPED_TRACE(key);
    typed.clear();
    QTest::keyClick(selector, key);
    EXPECT_EQ(typed.count(), 1);
    EXPECT_EQ(selector->SelectedIndex(), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  EXPECT_EQ(chosen.count(), 0);
  // A key without a character is the list's: Down picks the next unit.
  typed.clear();
  QTest::keyClick(selector, Qt::Key_Down);
  EXPECT_EQ(typed.count(), 0);
  EXPECT_EQ(selector->SelectedIndex(), 1);
  EXPECT_EQ(chosen.count(), 1);
}

TEST_F(UnitSelectorTest, ListItemsArePaintedInTheirColourAtTheTopLeft) {
  const QColor background(Qt::white);
  // Each item is painted through the view's own delegate into a gray image, so pixels outside
  // option.rect stay gray and the filled area can be measured exactly.
  auto paintItem = [&](int index, bool selected) {
    QImage image(300, 60, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    QStyleOptionViewItem option;
    option.initFrom(selector->view());
    option.rect = QRect(10, 10, 280, 45);
    option.font = selector->view()->font();
    option.palette.setColor(QPalette::Base, background);
    option.palette.setColor(QPalette::Highlight, Qt::darkBlue);
    option.palette.setColor(QPalette::HighlightedText, Qt::white);
    if (selected) option.state |= QStyle::State_Selected;
    QPainter painter(&image);
    selector->view()->itemDelegate()->paint(&painter, option, selector->model()->index(index, 0));
    return image;
  };

  const std::optional<QRect> red = PixelsOf(paintItem(1, false), Qt::red);
  ASSERT_TRUE(red.has_value());
  // The red text may start at most 2 px from the left edge and 5 px from the top of the 10,10
  // rectangle.
  EXPECT_LE(red->left(), 10 + 2) << "no margin on the left";
  EXPECT_LE(red->top(), 10 + 5) << "drawn from the top, not centred";
  EXPECT_TRUE(PixelsOf(paintItem(1, true), Qt::red).has_value()) << "the colour holds on the highlight";

  const QImage plain = paintItem(0, false);
  EXPECT_FALSE(PixelsOf(plain, Qt::red).has_value());
  EXPECT_TRUE(PixelsOf(plain, Qt::black).has_value()) << "the default text colour";
  const std::optional<QRect> filled = PixelsOf(plain, background);
  ASSERT_TRUE(filled.has_value());
  // The white base must cover exactly option.rect, no more and no less.
  EXPECT_EQ(*filled, QRect(10, 10, 280, 45)) << "the whole rectangle is filled";
}

TEST_F(UnitSelectorTest, TheClosedBoxShowsTheSelectedItemInItsColour) {
  selector->SetSelectedIndexSilently(1);
  // grab renders the closed box, which shows red only while item 1 is the selected one.
  EXPECT_TRUE(PixelsOf(selector->grab().toImage(), Qt::red).has_value());
  selector->SetSelectedIndexSilently(2);
  EXPECT_FALSE(PixelsOf(selector->grab().toImage(), Qt::red).has_value());
}

TEST_F(UnitSelectorTest, FormSettings) {
  EXPECT_EQ(selector->maxVisibleItems(), 38);
  EXPECT_EQ(selector->ItemHeight(), 21);
  EXPECT_FALSE(selector->focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(selector->font().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(selector->font().pixelSize(), 16);
  selector->SetHint("Rayon prokurorluğunun adını burdan seçin");
  EXPECT_EQ(selector->placeholderText(), QStringLiteral("Rayon prokurorluğunun adını burdan seçin"));
  EXPECT_EQ(selector->toolTip(), selector->placeholderText());

  // The drop-down holds as many items as set, each of the set height (small enough
  // for the test screen).
  std::vector<std::string> many(60, "Bakı");
  selector->SetItems(many);
  selector->setMaxVisibleItems(20);
  selector->SetItemHeight(12);
  selector->showPopup();
  QAbstractItemView* list = selector->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).height(), 12);
  // With 60 items, at most 20 visible and rows of 12 px, the viewport height divided by 12 must
  // come to 20 rows.
  const int rows = list->viewport()->height() / 12;
  EXPECT_EQ(rows, 20);
  selector->hidePopup();

  // A list already shown takes a new height the next time it opens.
  selector->SetItemHeight(15);
  selector->showPopup();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).height(), 15);
  EXPECT_EQ(list->visualRect(list->model()->index(1, 0)).top(), 15);
  selector->hidePopup();
}

}  // namespace
}  // namespace wb::gui
