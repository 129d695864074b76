#pragma once
// The error window as assistive technology reads it: a read-only multi-line text, as a
// read-only text edit shows itself. Its text is the window's lines as they are drawn
// (the forms' font's letters), one "\n" between two lines; its selection and caret are
// the ones the mouse makes. Everything is read from the window when a client asks.
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

namespace wb::gui {

class ErrorWindow;

class ErrorWindowAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ErrorWindowAccessible(ErrorWindow* window);

  // Makes Qt give every error window this interface; once is enough.
  static void Install();

  // Where the windows' events go: to Qt's accessibility, which drops them while no
  // client listens, or to a listener set in its place (a test's).
  using Listener = void (*)(QAccessibleEvent* event);
  static void SetListener(Listener listener);
  // Whether anyone listens: what an event would tell is worked out only then.
  static bool Listened();
  static void Tell(QAccessibleEvent* event);

  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTextInterface
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  enum class Side { Before, At, After };
  // Qt's own search for the piece of text before, at or after offset, run on the few
  // lines around offset instead of the whole text.
  QString Piece(Side side, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                int* endOffset) const;
  ErrorWindow* errorWindow() const;
};

}  // namespace wb::gui
