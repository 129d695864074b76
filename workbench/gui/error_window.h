#pragma once
// The error window: shows an error log's lines, each in the colour and weight it was
// appended with, as the forms' font draws them. Lines come only from the log; the
// user cannot type into it but can select its text with the mouse. It reports the
// three things a user does with it: a key, leaving it for another control of the
// window, and a double-click.
//
// A run over all units leaves hundreds of thousands of lines: the window keeps none
// of them itself but reads them from the log, lays out only the lines it draws and
// scrolls line by line, so that appending a line costs the same however many there
// are. A document of the lines is built only when one is asked for (printing).
#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QTextDocument>
#include <QTextLayout>
#include <cstddef>
#include <memory>
#include <vector>

#include "workbench/core/error_log.h"

namespace wb::gui {

class ErrorWindow : public QAbstractScrollArea, private ErrorLogObserver {
  Q_OBJECT

 public:
  // Shows log (its lines so far and every later change) until destroyed.
  explicit ErrorWindow(ErrorLog& log, QWidget* parent = nullptr);
  ~ErrorWindow() override;

  static QColor ColourOf(LineColour colour);

  // The lines as shown, joined by "\n".
  QString toPlainText() const;
  // The lines as a document in the window's font, one block per line in its colour
  // and weight. Kept until the lines or the font change.
  const QTextDocument* document() const;

 signals:
  // A key was pressed in the window (menu shortcuts never arrive here).
  void keyPressed();
  // The focus went to another control of the window. A message box or a menu that
  // opens over the window takes the focus without leaving it.
  void left();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // A place in the text: a line and a character of its shown text.
  struct Place {
    std::size_t line = 0;
    int offset = 0;
    auto operator<=>(const Place&) const = default;
  };

  void LineAppended(const ErrorLine& line) override;
  void Cleared() override;
  void FontSizeChanged(int points) override;
  // The log goes with the window's owner: from now on the window reports nothing and
  // shows the lines it had.
  void LogDestroyed() override;

  std::size_t LineCount() const;
  QString ShownText(std::size_t line) const;
  QFont LineFont(bool bold) const;
  // Lays out line at the text's width; returns its height.
  qreal LayOut(std::size_t line, QTextLayout& layout) const;
  qreal TextWidth() const;
  void LinesChanged();
  void UpdateScrollRange();
  // The scroll range set anew (and with toEnd the scroll to the last line), once
  // when the event loop next runs.
  void LayOutLater(bool toEnd);
  // The lines drawn in the window, top down, each laid out at its place.
  struct ShownLine {
    std::size_t index;
    qreal y;
    std::unique_ptr<QTextLayout> layout;
  };
  std::vector<ShownLine> ShownLines() const;
  Place PlaceAt(QPoint point) const;
  bool HasSelection() const { return anchor_ != cursor_; }
  QString SelectedText() const;
  void CopySelection(bool toMouseSelection) const;
  void SelectAll();

  ErrorLog* log_;
  const std::vector<ErrorLine>* lines_;  // the log's lines, or kept_ once the log is gone
  std::vector<ErrorLine> kept_;
  std::size_t shownLines_ = 0;
  bool layoutPending_ = false;
  bool scrollToEnd_ = false;
  Place anchor_, cursor_;
  bool selecting_ = false;
  mutable std::unique_ptr<QTextDocument> document_;  // null when the lines changed since
};

}  // namespace wb::gui
