#pragma once
// The error window: shows an error log's lines, each in the colour and weight it was
// appended with, as the forms' font draws them. Lines come only from the log; the
// user cannot type into it. It reports the three things a user does with it: a key,
// leaving it for another control of the window, and a double-click.
#include <QColor>
#include <QTextEdit>

#include "workbench/core/error_log.h"

namespace wb::gui {

class ErrorWindow : public QTextEdit, private ErrorLogObserver {
  Q_OBJECT

 public:
  // Shows log (its lines so far and every later change) until destroyed.
  explicit ErrorWindow(ErrorLog& log, QWidget* parent = nullptr);
  ~ErrorWindow() override;

  static QColor ColourOf(LineColour colour);

 signals:
  // A key was pressed in the window (menu shortcuts never arrive here).
  void keyPressed();
  // The focus went to another control of the window. A message box or a menu that
  // opens over the window takes the focus without leaving it.
  void left();
  void doubleClicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void LineAppended(const ErrorLine& line) override;
  void Cleared() override;
  void FontSizeChanged(int points) override;
  // The log goes with the window's owner: from now on the window reports nothing.
  void LogDestroyed() override {
    log_ = nullptr;
    blockSignals(true);
  }

  // The scroll to the last line, done once when the event loop next runs.
  void ScrollToEndLater();

  ErrorLog* log_;
  int shownLines_ = 0;
  bool scrollPending_ = false;
};

}  // namespace wb::gui
