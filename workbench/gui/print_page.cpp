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


constexpr int kSmallestFittedHeight = 5;
const QColor kFormInk(0x40, 0x40, 0x40);

Qt::PenStyle PenStyleOf(GridLine line) {
  switch (line) {
    case GridLine::Solid: return Qt::SolidLine;
    case GridLine::Dot: return Qt::DotLine;
    case GridLine::DashDot: return Qt::DashDotLine;
    case GridLine::None: break;
  }
  return Qt::NoPen;
}

// Draws text in rect, wrapped, in font made smaller until it fits.
void DrawFitted(QPainter& painter, const QRect& rect, QFont font, Qt::Alignment alignment, const QString& text) {
  const int flags = static_cast<int>(alignment) | Qt::TextWordWrap;
  for (int height = font.pixelSize(); height > kSmallestFittedHeight; --height) {
    font.setPixelSize(height);
    const QRect needed = QFontMetrics(font).boundingRect(rect, flags, text);
    if (needed.width() <= rect.width() && needed.height() <= rect.height()) break;
  }
  painter.setFont(font);
  painter.drawText(rect, flags, text);
}

void PaintBlankForm(QPainter& painter, const BlankForm& form) {
  painter.setPen(QPen(kFormInk, 0.8));
  painter.setBrush(Qt::NoBrush);
  for (const QRect& box : form.boxes) painter.drawRect(box);
  for (const QLine& line : form.lines) painter.drawLine(line);
  painter.setPen(Qt::black);
  for (const FormText& text : form.texts)
    DrawFitted(painter, text.rect, ResolvePrintFont(text.font), text.alignment, FromUtf8(PrintedText(text.font, text.text)));
}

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
  painter.setPen(Qt::black);
  const QFont font = ResolvePrintFont(grid.font);
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColumnCount(); ++c)
      if (const std::string& text = grid.Cell(c, r); !text.empty())
        DrawFitted(painter, grid.CellRect(c, r).adjusted(1, 1, -1, -1), font, Qt::AlignCenter,
                   FromUtf8(PrintedText(grid.font, text)));
}

void PaintLabel(QPainter& painter, const PrintLabel& label) {
  painter.setPen(Qt::black);
  painter.setFont(ResolvePrintFont(label.font));
  const QString text = FromUtf8(label.ShownText());
  if (label.size) {
    const int wrap = label.wordWrap ? static_cast<int>(Qt::TextWordWrap) : 0;
    painter.drawText(QRect(label.position, *label.size), static_cast<int>(Qt::AlignLeft | Qt::AlignTop) | wrap, text);
  } else {
    // A label without a size grows with its text, to the right and down.
    painter.drawText(QRect(label.position, QSize(4000, 4000)), static_cast<int>(Qt::AlignLeft | Qt::AlignTop), text);
  }
}

// The object named name: a label by its name, a grid by name().
template <typename Items>
auto& FindByName(Items& items, std::string_view name, const std::string& page) {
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

std::string PrintedText(const PrintFont& font, std::string_view stored) {
  return font.nationalLetters ? wb::cp1251::ToDisplay(stored) : std::string(stored);
}

PrintGrid::PrintGrid(std::string name, QRect rect, std::vector<int> columnWidths, std::vector<int> rowHeights)
    : name_(std::move(name)),
      rect_(rect),
      columnWidths_(std::move(columnWidths)),
      rowHeights_(std::move(rowHeights)),
      cells_(columnWidths_.size() * rowHeights_.size()) {}

std::size_t PrintGrid::Slot(int column, int row) const {
  if (column < 0 || column >= ColumnCount() || row < 0 || row >= RowCount())
    throw std::out_of_range("grid " + name_ + " has no cell (" + std::to_string(column) + ", " + std::to_string(row) + ")");
  return static_cast<std::size_t>(row) * columnWidths_.size() + static_cast<std::size_t>(column);
}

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

PrintLabel& PrintPage::AddLabel(PrintLabel label) { return labels_.emplace_back(std::move(label)); }

PrintGrid& PrintPage::AddGrid(PrintGrid grid) { return grids_.emplace_back(std::move(grid)); }

PrintLabel& PrintPage::Label(std::string_view name) { return FindByName(labels_, name, name_); }

const PrintLabel& PrintPage::Label(std::string_view name) const { return FindByName(labels_, name, name_); }

PrintGrid& PrintPage::Grid(std::string_view name) { return FindByName(grids_, name, name_); }

const PrintGrid& PrintPage::Grid(std::string_view name) const { return FindByName(grids_, name, name_); }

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
  }
  for (const PrintGrid& grid : grids_) PaintGrid(painter, grid);
  for (const PrintLabel& label : labels_) PaintLabel(painter, label);
  painter.restore();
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
