#pragma once
// The unit selector: a drop-down list of the reporting units, each painted in the
// colour its index gives.
//
// It tells the window only about the user: chosen() when the user picks an item,
// contextRequested() on a right-click (no context menu appears), characterTyped()
// for a key that types a character while it has the focus: letters, digits, the
// blank, and Enter, Esc and Backspace with their control characters (the key goes no
// further, so the list does no search of its own). Keys without a character, such as
// the arrows, move the selection as the user's choice. Setting the selection from
// code says nothing.
#include <QColor>
#include <QComboBox>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QRect;

namespace wb::gui {

class UnitSelector : public QComboBox {
  Q_OBJECT

 public:
  // The text colour of item index; an invalid colour keeps the default text colour.
  using ColourFunction = std::function<QColor(int index)>;

  explicit UnitSelector(QWidget* parent = nullptr);

  // The items in list order, as stored texts; they are shown as the forms' font
  // draws them (wb::cp1251::ToDisplay). The selection is cleared silently.
  void SetItems(const std::vector<std::string>& storedTexts);
  std::string StoredText(int index) const;

  void SetColourFunction(ColourFunction colour);
  // The colour the item's text is painted in; invalid for the default colour.
  QColor ItemColour(int index) const;

  // Selects index (-1: none) without telling anybody.
  void SetSelectedIndexSilently(int index);
  int SelectedIndex() const { return currentIndex(); }

  // The tooltip and the text shown while nothing is selected.
  void SetHint(std::string_view utf8);
  // Height in pixels of every item of the list.
  void SetItemHeight(int pixels);
  int ItemHeight() const { return itemHeight_; }
  // The default text colour of the items and of the closed box.
  void SetTextColour(const QColor& colour);

  // Paints one item's text as the list and the closed box do: in the item's colour
  // (or fallback when it has none) at the rectangle's top-left corner, no margin.
  void PaintItemText(QPainter& painter, const QRect& rect, int index, const QColor& fallback) const;

  void showPopup() override;

 signals:
  void chosen(int index);
  void contextRequested();
  void characterTyped();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ColourFunction colour_;
  int itemHeight_ = 21;
  bool listShown_ = false;  // the list has been laid out for showing
  std::vector<std::string> stored_;
};

}  // namespace wb::gui
