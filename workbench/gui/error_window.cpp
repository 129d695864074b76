#include "workbench/gui/error_window.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "workbench/core/cp1251.h"

namespace wb::gui {
namespace {

constexpr int kFontPixels = 15;
const QColor kBackground(0xFF, 0xFF, 0xE1);  // the system's tooltip colour

}  // namespace

ErrorWindow::ErrorWindow(ErrorLog& log, QWidget* parent) : QTextEdit(parent), log_(&log) {
  setObjectName("RichEdit1");
  setReadOnly(true);
  setAcceptRichText(false);
  setUndoRedoEnabled(false);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::Box);
  setLineWidth(2);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, kBackground);
  palette.setColor(QPalette::Text, ColourOf(LineColour::Navy));
  setPalette(palette);
  QFont font("DejaVu Sans");
  font.setPixelSize(kFontPixels);
  setFont(font);
  document()->setDefaultFont(font);
  hide();
  for (const ErrorLine& line : log.Lines()) LineAppended(line);
  log.SetObserver(this);
}

ErrorWindow::~ErrorWindow() {
  if (log_ != nullptr) log_->SetObserver(nullptr);
}

QColor ErrorWindow::ColourOf(LineColour colour) {
  switch (colour) {
    case LineColour::Navy: return {0x00, 0x00, 0x80};
    case LineColour::Red: return {0xFF, 0x00, 0x00};
    case LineColour::Blue: return {0x00, 0x00, 0xFF};
    case LineColour::Green: return {0x00, 0x80, 0x00};
    case LineColour::Fuchsia: return {0xFF, 0x00, 0xFF};
  }
  return {};
}

void ErrorWindow::LineAppended(const ErrorLine& line) {
  QTextCharFormat format;
  format.setForeground(ColourOf(line.colour));
  format.setFontWeight(line.bold ? QFont::Bold : QFont::Normal);
  // A cursor of its own at the end, and the line as one edit: the document lays out
  // the new line once, and the visible cursor stays where it is.
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  cursor.movePosition(QTextCursor::End);
  if (shownLines_ > 0) cursor.insertBlock(QTextBlockFormat(), format);
  cursor.setBlockCharFormat(format);
  cursor.insertText(QString::fromStdString(cp1251::ToDisplay(line.text)), format);
  cursor.endEditBlock();
  ++shownLines_;
  ScrollToEndLater();
}

void ErrorWindow::ScrollToEndLater() {
  // A command appends its lines without returning to the event loop: nothing is
  // drawn before it ends, so the window scrolls to the end once, when it has.
  if (scrollPending_) return;
  scrollPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        scrollPending_ = false;
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
      },
      Qt::QueuedConnection);
}

void ErrorWindow::Cleared() {
  clear();
  shownLines_ = 0;
}

void ErrorWindow::FontSizeChanged(int points) {
  QFont font = this->font();
  font.setPointSize(points);
  setFont(font);
  document()->setDefaultFont(font);
}

void ErrorWindow::keyPressEvent(QKeyEvent* event) {
  event->accept();
  emit keyPressed();
}

void ErrorWindow::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  switch (event->reason()) {
    case Qt::PopupFocusReason:         // a menu or a popup opened over it
    case Qt::MenuBarFocusReason:       // the menu bar took the keyboard
    case Qt::ActiveWindowFocusReason:  // another window (a message box) became active
      return;
    default:
      emit left();
  }
}

void ErrorWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  emit doubleClicked();
}

}  // namespace wb::gui
