#pragma once
// A printed page as the forms lay it out: one white band on an A4 page, portrait or
// landscape, holding a picture of the blank form, labels at their positions in their fonts and
// grids of cells with given column widths and row heights. Positions and sizes are
// pixels of the page at 96 per inch; band objects are placed relative to the band.
//
// The blank form is either a scanned picture or drawn from its own geometry and
// texts (boxes, lines, texts), so the figures of a grid fall into drawn boxes.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <qnamespace.h>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace wb::gui {

// A font as a form names it. The height is the character height in page pixels.
struct PrintFont {
  std::string family;  // the form's family name; an installed font stands in for it
  int height = 11;
  bool bold = false;
  bool italic = false;
  // The forms' own font: what it draws (Windows-1251 text) prints in the national
  // Latin letters it shows (wb::cp1251::ToDisplay).
  bool nationalLetters = false;
};

// The installed font that stands in for a form's font: Times New Roman by Liberation
// Serif, Arial by Liberation Sans, anything else (the forms' own fonts) by DejaVu Sans.
QFont ResolvePrintFont(const PrintFont& font);

// The text as a font prints it.
std::string PrintedText(const PrintFont& font, std::string_view stored);

struct PrintLabel {
  std::string name;
  QPoint position;            // top-left, in the band
  std::optional<QSize> size;  // a fixed size; none: the label grows with its text
  bool wordWrap = false;
  PrintFont font;
  std::string caption;        // as stored, UTF-8

  std::string ShownText() const { return PrintedText(font, caption); }
};

enum class GridLine { None, Solid, Dot, DashDot };

class PrintGrid {
 public:
  // The grid's rectangle in the band and its cells, addressed from 0, from the
  // rectangle's top-left corner on; cells may leave part of the rectangle free.
  PrintGrid(std::string name, QRect rect, std::vector<int> columnWidths, std::vector<int> rowHeights);

  const std::string& name() const { return name_; }
  int ColumnCount() const { return static_cast<int>(columnWidths_.size()); }
  int RowCount() const { return static_cast<int>(rowHeights_.size()); }
  QRect Rect() const { return rect_; }
  // The cell's rectangle in the band. Throws std::out_of_range outside the grid.
  QRect CellRect(int column, int row) const;

  void SetCell(int column, int row, std::string text);
  const std::string& Cell(int column, int row) const;

  GridLine frame = GridLine::None;  // the outer frame
  GridLine lines = GridLine::None;  // the lines between cells
  QColor lineColour = Qt::black;    // of the frame and the lines
  // A pattern laid over the cells before their lines and texts (Qt::NoBrush: none).
  Qt::BrushStyle cellBrush = Qt::NoBrush;
  QColor brushColour = Qt::white;
  PrintFont font{"Arial", 11, false, false, false};

 private:
  std::size_t Slot(int column, int row) const;

  std::string name_;
  QRect rect_;
  std::vector<int> columnWidths_, rowHeights_;
  std::vector<std::string> cells_;
};

// A text the blank form prints: wrapped in its rectangle and made smaller, down to
// a readable minimum, until it fits.
struct FormText {
  QRect rect;
  PrintFont font;
  std::string text;  // as stored
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The blank form drawn in code, in band coordinates.
struct BlankForm {
  std::vector<QRect> boxes;
  std::vector<QLine> lines;
  std::vector<FormText> texts;
};

// The picture of the blank form: a scanned picture stretched over its rectangle
// when there is one, the drawn form otherwise.
struct PrintImage {
  std::string name;
  QRect rect;  // in the band
  QImage picture;
  BlankForm drawn;
};

enum class PageOrientation { Portrait, Landscape };

// A text as the page draws it, in band coordinates: the box it is fitted into, the
// font it is drawn in, how it is laid out and the rectangle its lines take.
struct LaidOutText {
  QRect box;
  QFont font;
  int flags = 0;
  QString text;
  QRect lines;
};

class PrintPage {
 public:
  // A4 portrait in page pixels (96 per inch).
  static constexpr double kPageWidth = 210.0 / 25.4 * 96.0;
  static constexpr double kPageHeight = 297.0 / 25.4 * 96.0;

  PrintPage(std::string name, QRect band, PageOrientation orientation = PageOrientation::Portrait);

  const std::string& name() const { return name_; }
  QRect band() const { return band_; }
  PageOrientation orientation() const { return orientation_; }
  // The paper's width and height in page pixels as the page lies on it.
  QSizeF PaperSize() const;

  PrintImage& Image() { return image_; }
  const PrintImage& Image() const { return image_; }

  PrintLabel& AddLabel(PrintLabel label);
  PrintGrid& AddGrid(PrintGrid grid);
  // Throw std::out_of_range for a name the page does not hold.
  PrintLabel& Label(std::string_view name);
  const PrintLabel& Label(std::string_view name) const;
  PrintGrid& Grid(std::string_view name);
  const PrintGrid& Grid(std::string_view name) const;
  const std::deque<PrintLabel>& Labels() const { return labels_; }
  const std::deque<PrintGrid>& Grids() const { return grids_; }

  // The box a label may use: from its position to where the texts around it begin (a
  // label of its own size keeps within that size). A label whose text is wider or
  // taller than its box is drawn condensed and then smaller, never cut.
  QRect LabelBox(const PrintLabel& label) const;
  // Every text the page draws, in the order it draws them: the drawn form's texts
  // (without a scanned picture), the grids' cells, the labels.
  std::vector<LaidOutText> Texts() const;

  // Paints the page; the painter's coordinates are page pixels from the paper's
  // top-left corner. Band objects are clipped to the band.
  void Paint(QPainter& painter) const;
  // The page as a picture, scale times the page pixels.
  QImage Render(double scale = 1.0) const;

 private:
  std::vector<LaidOutText> LabelTexts() const;

  std::string name_;
  QRect band_;
  PageOrientation orientation_;
  PrintImage image_;
  std::deque<PrintLabel> labels_;
  std::deque<PrintGrid> grids_;
};

}  // namespace wb::gui
