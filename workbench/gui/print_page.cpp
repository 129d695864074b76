/*
 * Lays out and paints a print page in a fixed order, all inside the band: the blank form (a
 * scanned picture, or boxes, lines and texts drawn from its geometry), then each grid's pattern,
 * lines, frame and cell texts, then the labels. Every text goes through FittedFont, which keeps
 * its font if the text fits its box and otherwise condenses it, then shrinks its pixel size.
 * LabelBox gives each label its box, ending it where a neighbouring label or form text begins.
 * Texts returns the same laid-out texts that Paint draws, in the same order. Grids keep their
 * cells row by row in one flat vector and throw std::out_of_range for a cell outside them; pages
 * do the same for a name they do not hold.
 */
#include "workbench/gui/print_page.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "workbench/core/cp1251.h"
#include "workbench/gui/qt_text.h"

namespace wb::gui {
namespace {


// Shrinking stops above this height, so the smallest pixel height FittedFont tries is 6.
constexpr int kSmallestFittedHeight = 5;
const QColor kFormInk(0x40, 0x40, 0x40);

// GridLine::None, or any value not listed, gives Qt::NoPen, so nothing is stroked.
Qt::PenStyle PenStyleOf(GridLine line) {
  switch (line) {
    case GridLine::Solid: return Qt::SolidLine;
    case GridLine::Dot: return Qt::DotLine;
    case GridLine::DashDot: return Qt::DashDotLine;
    case GridLine::None: break;
  }
  return Qt::NoPen;
}

// Labels are condensed down to this stretch before they are made smaller.
constexpr int kNarrowestStretch = 65;
// Condensing tries 95, 90 and so on down to the narrowest stretch; with kNarrowestStretch at 65
// that makes seven tries.
constexpr int kStretchStep = 5;
// What a growing label leaves free before the next text beside or below it.
constexpr int kLabelGap = 4;
// Room enough for any label's lines when its size is not fixed.
constexpr int kUnbounded = 4000;

// Measures text laid out from the origin in a box of this size; with TextWordWrap the lines wrap
// at the box width, so mostly the height decides whether the text fits.
bool Fits(const QFont& font, const QSize& box, int flags, const QString& text) {
  const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box), flags, text);
  return needed.width() <= box.width() && needed.height() <= box.height();
}

// The font in which text, laid out with flags, fits box: the font itself when it
// does, else condensed in steps down to narrowest (100: not at all), then smaller
// down to a readable minimum.
QFont FittedFont(QFont font, const QSize& box, int flags, const QString& text, int narrowest) {
  // A text that already fits keeps its font unchanged, including its stretch.
  if (Fits(font, box, flags, text)) return font;
  // Condensing helps a text too wide or wrapped into too many lines, not one line too high.
  const bool tooWide = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box), flags, text).width() > box.width();
  // A single unwrapped line that is only too tall gains nothing from condensing. Setting narrowest
  // to 100 skips the stretch loop, because its first step, 95, is already below 100.
  if (!tooWide && (flags & Qt::TextWordWrap) == 0) narrowest = 100;
  for (int stretch = 100 - kStretchStep; stretch >= narrowest; stretch -= kStretchStep) {
    font.setStretch(stretch);
    if (Fits(font, box, flags, text)) return font;
  }
  // The font keeps the last stretch the loop above tried while its height drops one pixel at a
  // time, for example from 11 down to 6. If nothing fits, the font at height 6 is returned anyway.
  for (int height = font.pixelSize() - 1; height > kSmallestFittedHeight; --height) {
    font.setPixelSize(height);
    if (Fits(font, box, flags, text)) return font;
  }
  return font;
}

// Bundles the box, font, flags and text with the rectangle the lines really take; LabelBox uses
// that rectangle for the room a form text occupies.
LaidOutText LayOut(const QRect& box, const QFont& font, int flags, const QString& text) {
  return {box, font, flags, text, QFontMetrics(font).boundingRect(box, flags, text)};
}

// A text of the blank form or of a grid cell: wrapped in its rectangle and made
// smaller until it fits.
LaidOutText LayOutFitted(const QRect& rect, const QFont& font, Qt::Alignment alignment, const QString& text) {
  // Form and grid texts always wrap and are only shrunk, never condensed (narrowest 100).
  const int flags = static_cast<int>(alignment) | Qt::TextWordWrap;
  return LayOut(rect, FittedFont(font, rect.size(), flags, text, 100), flags, text);
}

// Computed afresh on every call; LabelBox calls it once for each label.
std::vector<LaidOutText> FormTexts(const BlankForm& form) {
  std::vector<LaidOutText> texts;
  for (const FormText& text : form.texts)
    texts.push_back(LayOutFitted(text.rect, ResolvePrintFont(text.font), text.alignment,
                                 FromUtf8(PrintedText(text.font, text.text))));
  return texts;
}

// Only non-empty cells are laid out, row by row, centred in the cell inset by one pixel on each
// side.
std::vector<LaidOutText> GridTexts(const PrintGrid& grid) {
  std::vector<LaidOutText> texts;
  const QFont font = ResolvePrintFont(grid.font);
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColumnCount(); ++c)
      if (const std::string& text = grid.Cell(c, r); !text.empty())
        texts.push_back(LayOutFitted(grid.CellRect(c, r).adjusted(1, 1, -1, -1), font, Qt::AlignCenter,
                                     FromUtf8(PrintedText(grid.font, text))));
  return texts;
}

// A growing label is measured in a kUnbounded square, so only a fixed-size label with wordWrap set
// wraps.
int LabelFlags(const PrintLabel& label) {
  const int wrap = label.size && label.wordWrap ? static_cast<int>(Qt::TextWordWrap) : 0;
  return static_cast<int>(Qt::AlignLeft | Qt::AlignTop) | wrap;
}

// Where a label's text lies in its own font: its fixed rectangle, or, for a label
// that grows with its text, its lines from its position on.
QRect NaturalExtent(const PrintLabel& label) {
  // A fixed-size label takes exactly its rectangle, whatever its text; a growing one takes its
  // shown text's bounding rectangle in its unfitted font.
  if (label.size) return {label.position, *label.size};
  return QFontMetrics(ResolvePrintFont(label.font))
      .boundingRect(QRect(label.position, QSize(kUnbounded, kUnbounded)), LabelFlags(label), FromUtf8(label.ShownText()));
}

// Empty or whitespace-only text takes no room from its neighbours.
bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Each text is drawn in black, in the font it was fitted to, with its box and flags.
void DrawTexts(QPainter& painter, const std::vector<LaidOutText>& texts) {
  painter.setPen(Qt::black);
  for (const LaidOutText& text : texts) {
    painter.setFont(text.font);
    painter.drawText(text.box, text.flags, text.text);
  }
}

// The drawn form's boxes and lines are stroked with a thin grey pen and never filled.
void PaintBlankForm(QPainter& painter, const BlankForm& form) {
  painter.setPen(QPen(kFormInk, 0.8));
  painter.setBrush(Qt::NoBrush);
  for (const QRect& box : form.boxes) painter.drawRect(box);
  for (const QLine& line : form.lines) painter.drawLine(line);
}

// The pattern covers only the span from the first cell to the last, not any free part of the
// rectangle. For a rectangle at y 10 that is 20 high, bottom() is 29, so column lines run to 30,
// the rectangle's edge, and the frame ends there too.
void PaintGrid(QPainter& painter, const PrintGrid& grid) {
  const QRect outer = grid.Rect();
  if (grid.cellBrush != Qt::NoBrush) {
    const QRect first = grid.CellRect(0, 0);
    const QRect last = grid.CellRect(grid.ColumnCount() - 1, grid.RowCount() - 1);
    painter.fillRect(first.united(last), QBrush(grid.brushColour, grid.cellBrush));
  }
  painter.setBrush(Qt::NoBrush);
  if (grid.lines != GridLine::None) {
    painter.setPen(QPen(grid.lineColour, 0.8, PenStyleOf(grid.lines)));
    for (int c = 1; c < grid.ColumnCount(); ++c) {
      const int x = grid.CellRect(c, 0).left();
      painter.drawLine(x, outer.top(), x, outer.bottom() + 1);
    }
    for (int r = 1; r < grid.RowCount(); ++r) {
      const int y = grid.CellRect(0, r).top();
      painter.drawLine(outer.left(), y, outer.right() + 1, y);
    }
  }
  if (grid.frame != GridLine::None) {
    painter.setPen(QPen(grid.lineColour, 1.0, PenStyleOf(grid.frame)));
    painter.drawRect(QRectF(outer.left(), outer.top(), outer.width(), outer.height()));
  }
}

// The object named name: a label by its name, a grid by name().
template <typename Items>
auto& FindByName(Items& items, std::string_view name, const std::string& page) {
  // The first item with the name wins, so a duplicate name added later is never found. The
  // requires test calls name() on grids and reads the name field of labels.
  for (auto& item : items) {
    if constexpr (requires { item.name(); }) {
      if (item.name() == name) return item;
    } else {
      if (item.name == name) return item;
    }
  }
  throw std::out_of_range("page " + page + " has no object " + std::string(name));
}

}  // namespace

// Sets the pixel size to at least 1, because a height of 0 or less cannot be drawn.
QFont ResolvePrintFont(const PrintFont& font) {
  QString family = "DejaVu Sans";
  if (font.family == "Times New Roman") family = "Liberation Serif";
  else if (font.family == "Arial") family = "Liberation Sans";
  QFont resolved(family);
  resolved.setPixelSize(std::max(1, font.height));
  resolved.setBold(font.bold);
  resolved.setItalic(font.italic);
  resolved.setKerning(false);
  return resolved;
}

// Only a font with nationalLetters set has its stored text converted by ToDisplay; other fonts
// print it as stored.
std::string PrintedText(const PrintFont& font, std::string_view stored) {
  return font.nationalLetters ? wb::cp1251::ToDisplay(stored) : std::string(stored);
}

// cells_ is sized from the moved vectors; this works because columnWidths_ and rowHeights_ are
// declared, and so initialised, before it.
PrintGrid::PrintGrid(std::string name, QRect rect, std::vector<int> columnWidths, std::vector<int> rowHeights)
    : name_(std::move(name)),
      rect_(rect),
      columnWidths_(std::move(columnWidths)),
      rowHeights_(std::move(rowHeights)),
      cells_(columnWidths_.size() * rowHeights_.size()) {}

// Rows lie one after another: in a 3-column grid, cell (2, 1) is at 1 * 3 + 2 = 5.
std::size_t PrintGrid::Slot(int column, int row) const {
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount())
    throw std::out_of_range("grid " + name_ + " has no cell (" + std::to_string(column) + ", " + std::to_string(row) + ")");
  return static_cast<std::size_t>(row) * columnWidths_.size() + static_cast<std::size_t>(column);
}

// Slot is called only so that a cell outside the grid throws before the vectors are read. With x
// 100 and widths {30, 40, 50}, column 2 starts at 100 + 30 + 40 = 170 and is 50 wide.
QRect PrintGrid::CellRect(int column, int row) const {
  Slot(column, row);
  const int x = std::accumulate(columnWidths_.begin(), columnWidths_.begin() + column, rect_.x());
  const int y = std::accumulate(rowHeights_.begin(), rowHeights_.begin() + row, rect_.y());
  return {x, y, columnWidths_[static_cast<std::size_t>(column)], rowHeights_[static_cast<std::size_t>(row)]};
}

void PrintGrid::SetCell(int column, int row, std::string text) { cells_[Slot(column, row)] = std::move(text); }

const std::string& PrintGrid::Cell(int column, int row) const { return cells_[Slot(column, row)]; }

PrintPage::PrintPage(std::string name, QRect band, PageOrientation orientation)
    : name_(std::move(name)), band_(band), orientation_(orientation) {}

QSizeF PrintPage::PaperSize() const {
  return orientation_ == PageOrientation::Landscape ? QSizeF(kPageHeight, kPageWidth) : QSizeF(kPageWidth, kPageHeight);
}

// Labels and grids are kept in deques, so the references returned here stay valid as more objects
// are added.
PrintLabel& PrintPage::AddLabel(PrintLabel label) { return labels_.emplace_back(std::move(label)); }

PrintGrid& PrintPage::AddGrid(PrintGrid grid) { return grids_.emplace_back(std::move(grid)); }

PrintLabel& PrintPage::Label(std::string_view name) { return FindByName(labels_, name, name_); }

const PrintLabel& PrintPage::Label(std::string_view name) const { return FindByName(labels_, name, name_); }

PrintGrid& PrintPage::Grid(std::string_view name) { return FindByName(grids_, name, name_); }

const PrintGrid& PrintPage::Grid(std::string_view name) const { return FindByName(grids_, name, name_); }

// Translating to the band's corner lets band objects draw in band coordinates; save and restore
// return the caller's painter unchanged.
void PrintPage::Paint(QPainter& painter) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.translate(band_.topLeft());
  const QRect band(QPoint(0, 0), band_.size());
  painter.fillRect(band, Qt::white);
  painter.setClipRect(band);
  if (!image_.picture.isNull()) {
    painter.drawImage(image_.rect, image_.picture);
  } else {
    PaintBlankForm(painter, image_.drawn);
    DrawTexts(painter, FormTexts(image_.drawn));
  }
  for (const PrintGrid& grid : grids_) {
    PaintGrid(painter, grid);
    DrawTexts(painter, GridTexts(grid));
  }
  DrawTexts(painter, LabelTexts());
  painter.restore();
}

QRect PrintPage::LabelBox(const PrintLabel& label) const {
  // What the label's neighbours take: the other labels with something to print and
  // the texts of the blank form.
  std::vector<QRect> taken;
  for (const PrintLabel& other : labels_)
    if (&other != &label && !IsBlank(FromUtf8(other.ShownText()))) taken.push_back(NaturalExtent(other));
  for (const LaidOutText& text : FormTexts(image_.drawn))
    if (!IsBlank(text.text)) taken.push_back(text.lines);

  // A growing label may reach the band's right edge, less kLabelGap before each neighbour. A fixed
  // label stays within its own width, with no gap.
  const QRect own = NaturalExtent(label);
  const int gap = label.size ? 0 : kLabelGap;
  int right = label.size ? own.left() + own.width() : band_.width();
  int bottom = own.top() + own.height();
  // A text that begins to the right on the label's lines ends it there; one that
  // begins below within its width ends it there.
  for (const QRect& other : taken)
    if (other.left() > own.left() && other.top() < bottom && own.top() < other.top() + other.height())
      right = std::min(right, other.left() - gap);
  // Neighbours below are looked for only under the width the label really spans.
  const int textRight = std::min(right, own.left() + own.width());
  // A neighbour that starts below and overlaps the label's width cuts its bottom, unless it was
  // already counted as one to the right on the label's lines.
  for (const QRect& other : taken)
    if (other.top() > own.top() && other.left() < textRight && own.left() < other.left() + other.width() &&
        !(other.left() > own.left() && other.top() < own.top() + own.height()))
      bottom = std::min(bottom, other.top() - gap);
  // Both sides are at least 1. A neighbour starting up to four pixels to the right would otherwise
  // give a width of zero or less. Bottom never goes past the label's natural lines.
  return {own.topLeft(), QSize(std::max(right - own.left(), 1), std::max(bottom - own.top(), 1))};
}

// Labels are condensed down to kNarrowestStretch before they shrink. TextDontClip lets text that
// still does not fit spill past its box instead of being cut.
std::vector<LaidOutText> PrintPage::LabelTexts() const {
  std::vector<LaidOutText> texts;
  for (const PrintLabel& label : labels_) {
    const QString text = FromUtf8(label.ShownText());
    const QRect box = LabelBox(label);
    const int flags = LabelFlags(label) | Qt::TextDontClip;
    texts.push_back(LayOut(box, FittedFont(ResolvePrintFont(label.font), box.size(), flags, text, kNarrowestStretch),
                           flags, text));
  }
  return texts;
}

std::vector<LaidOutText> PrintPage::Texts() const {
  std::vector<LaidOutText> texts;
  if (image_.picture.isNull()) texts = FormTexts(image_.drawn);
  for (const PrintGrid& grid : grids_) {
    std::vector<LaidOutText> cells = GridTexts(grid);
    texts.insert(texts.end(), cells.begin(), cells.end());
  }
  std::vector<LaidOutText> labels = LabelTexts();
  texts.insert(texts.end(), labels.begin(), labels.end());
  return texts;
}

QImage PrintPage::Render(double scale) const {
  const QSizeF paper = PaperSize();
  QImage picture(static_cast<int>(std::ceil(paper.width() * scale)),
                 static_cast<int>(std::ceil(paper.height() * scale)), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.scale(scale, scale);
  Paint(painter);
  painter.end();
  return picture;
}

}  // namespace wb::gui
