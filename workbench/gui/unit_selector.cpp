/*
 * A combo box that keeps each item's stored bytes beside its display text, which comes from
 * cp1251::ToDisplay. It paints item text itself, both in the list through ItemPainter and in the
 * closed box through paintEvent, using an optional per-item colour. Typed characters and
 * context-menu requests are not handled here but emitted as signals. A shared proxy style turns
 * the drop-down into a plain list, and every row takes the height given to SetItemHeight.
 */
#include "workbench/gui/unit_selector.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "workbench/core/cp1251.h"

namespace wb::gui {
namespace {

// A drop-down list that shows a fixed number of items, whatever the style prefers.
class ListPopupStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // Zero asks for a plain drop-down list; Qt ignores maxVisibleItems for non-editable boxes when
    // a style returns nonzero here, so the constructor's 38 would not hold.
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Draws the list's items: the selection or background colour over the whole row,
// then the text in the item's colour.
class ItemPainter : public QAbstractItemDelegate {
 public:
  // Parented to the selector, so the delegate is deleted with it; it calls back into the selector
  // for the text and the row height.
  explicit ItemPainter(UnitSelector& selector) : QAbstractItemDelegate(&selector), selector_(selector) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setFont(option.font);
    // The text goes through the selector, so the per-item colour applies in the list as in the
    // closed box; the palette colour is only the fallback.
    selector_.PaintItemText(*painter, option.rect, index.row(),
                            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QFontMetrics metrics(option.font);
    // Every row gets the selector's ItemHeight, so one SetItemHeight call changes all the rows at
    // once.
    return {metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()), selector_.ItemHeight()};
  }

 private:
  UnitSelector& selector_;
};

// One style for every selector, living as long as the application.
QStyle* SharedListPopupStyle() {
  // The QPointer turns null if the style is deleted, and the next call then makes a new one.
  static QPointer<QStyle> style;
  if (style == nullptr) {
    style = new ListPopupStyle;
    // Parented to the application object rather than to any selector, so deleting one selector
    // leaves the style in place for the others.
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace

UnitSelector::UnitSelector(QWidget* parent) : QComboBox(parent) {
  setStyle(SharedListPopupStyle());
  view()->setStyle(SharedListPopupStyle());
  setItemDelegate(new ItemPainter(*this));
  setMaxVisibleItems(38);
  setFocusPolicy(Qt::ClickFocus);  // reached by the mouse, never by Tab
  setContextMenuPolicy(Qt::DefaultContextMenu);
  QFont shown(QStringLiteral("DejaVu Sans"));
  shown.setPixelSize(16);
  setFont(shown);
  view()->setFont(shown);
  SetTextColour(Qt::black);
  // activated fires when the user chooses an item, even the current one, but not when
  // setCurrentIndex is called, so chosen reports only the user's choices.
  connect(this, qOverload<int>(&QComboBox::activated), this, &UnitSelector::chosen);
}

void UnitSelector::SetItems(const std::vector<std::string>& storedTexts) {
  // Blocks signals, so clearing and refilling emit no index changes; the box ends with no
  // selection and shows the placeholder.
  const QSignalBlocker quiet(this);
  clear();
  // stored_ keeps the bytes as given, index for index with the shown items, so StoredText returns
  // the original and not a re-encoded display string.
  stored_ = storedTexts;
  for (const std::string& text : storedTexts) addItem(QString::fromStdString(cp1251::ToDisplay(text)));
  setCurrentIndex(-1);
}

std::string UnitSelector::StoredText(int index) const {
  // Out-of-range indexes, including -1 for no selection, give an empty string.
  if (index < 0 || static_cast<std::size_t>(index) >= stored_.size()) return {};
  return stored_[static_cast<std::size_t>(index)];
}

void UnitSelector::SetColourFunction(ColourFunction colour) {
  colour_ = std::move(colour);
  update();
}

// An invalid colour, returned when no function is set, makes PaintItemText use the palette's
// colour.
QColor UnitSelector::ItemColour(int index) const { return colour_ ? colour_(index) : QColor(); }

void UnitSelector::SetSelectedIndexSilently(int index) {
  const QSignalBlocker quiet(this);
  setCurrentIndex(index);
}

void UnitSelector::SetHint(std::string_view utf8) {
  const QString hint = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  setToolTip(hint);
  setPlaceholderText(hint);
}

void UnitSelector::SetItemHeight(int pixels) {
  itemHeight_ = pixels;
  // A list never shown is laid out when it first opens, with this height.
  if (listShown_) view()->doItemsLayout();
}

void UnitSelector::showPopup() {
  // From now on SetItemHeight lays the list out again at once.
  listShown_ = true;
  QComboBox::showPopup();
}

void UnitSelector::SetTextColour(const QColor& colour) {
  QPalette shown = palette();
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
    shown.setColor(role, colour);
  setPalette(shown);
  QPalette list = view()->palette();
  list.setColor(QPalette::Text, colour);
  view()->setPalette(list);
}

void UnitSelector::PaintItemText(QPainter& painter, const QRect& rect, int index, const QColor& fallback) const {
  const QColor own = ItemColour(index);
  painter.save();
  painter.setPen(own.isValid() ? own : fallback);
  // Clipping keeps long single-line text inside its row or field.
  painter.setClipRect(rect);
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, itemText(index));
  painter.restore();
}

void UnitSelector::keyPressEvent(QKeyEvent* event) {
  // Any key that produces text is swallowed and reported as characterTyped, so the combo box's
  // keyboard search never changes the selection; keys without text, such as arrows, go to the base
  // class.
  if (!event->text().isEmpty()) {
    event->accept();
    emit characterTyped();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void UnitSelector::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  emit contextRequested();
}

void UnitSelector::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();  // the text is painted below, in its colour
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // Both the placeholder and the item text are drawn in the style's edit field, where the style
  // would have drawn its own text.
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const int index = currentIndex();
  if (index < 0) {
    if (!placeholderText().isEmpty()) {
      painter.setPen(palette().color(QPalette::PlaceholderText));
      painter.drawText(field, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, placeholderText());
    }
    return;
  }
  // With the focus the selected item is drawn highlighted, as in the list.
  QColor fallback = palette().color(QPalette::ButtonText);
  if (hasFocus()) {
    painter.fillRect(field, palette().brush(QPalette::Highlight));
    fallback = palette().color(QPalette::HighlightedText);
  }
  PaintItemText(painter, field, index, fallback);
}

}  // namespace wb::gui
