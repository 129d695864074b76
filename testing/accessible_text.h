#pragma once
// What an assistive client reads of a widget's text (and of progress bars), and the lines of "Sehvler.txt" or
// of an error log as a window draws them, to compare the two.
#include <QAccessible>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/core/cp1251.h"
#include "workbench/core/error_log.h"

namespace testing_fakes {

// The widget's text through its accessibility interface, read line by line as a screen
// reader reads it (each line without its line break); empty when it has no text
// interface.
inline std::vector<QString> AccessibleLines(QObject* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  QAccessibleTextInterface* text = accessible != nullptr ? accessible->textInterface() : nullptr;
  if (text == nullptr) return {};
  std::vector<QString> lines;
  const int count = text->characterCount();
  int offset = 0;
  while (offset < count) {
    int start = -1, end = -1;
    QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
    if (start != offset || end <= offset) return lines;  // not a line of its own: reads no further
    if (line.endsWith(u'\n')) line.chop(1);
    lines.push_back(line);
    offset = end;
  }
  if (count > 0 && text->text(count - 1, count) == QStringLiteral("\n")) lines.emplace_back();
  return lines;
}

// Where the widget's caret is in its text, as an assistive client reads it; -1 when it
// has no text interface.
inline int CaretOffset(QObject* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  QAccessibleTextInterface* text = accessible != nullptr ? accessible->textInterface() : nullptr;
  return text != nullptr ? text->cursorPosition() : -1;
}

// The name an assistive client reads for a progress bar; empty when the widget is no
// progress bar to it.
inline QString ProgressBarName(QObject* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (accessible == nullptr || accessible->role() != QAccessible::ProgressBar) return {};
  return accessible->text(QAccessible::Name);
}

// The names of the progress bars among window's widgets that an assistive client finds
// showing (not invisible).
inline std::vector<QString> ProgressBarsShowing(QObject* window) {
  std::vector<QString> names;
  for (QObject* child : window->findChildren<QObject*>()) {
    if (!child->isWidgetType()) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
    if (accessible != nullptr && accessible->role() == QAccessible::ProgressBar && !accessible->state().invisible)
      names.push_back(accessible->text(QAccessible::Name));
  }
  return names;
}

// A hook for a transfer's thread that sets into what ProgressBarsShowing finds in
// window at that moment, asked on the window's thread.
inline std::function<void()> ProgressBarsShowingThen(QObject& window, std::vector<QString>& into) {
  return [&window, &into] {
    QMetaObject::invokeMethod(
        &window, [&window, &into] { into = ProgressBarsShowing(&window); }, Qt::BlockingQueuedConnection);
  };
}

// The lines of "Sehvler.txt" (Windows-1251, each ended by CR LF) as the forms' font
// draws them.
inline std::vector<QString> ShownFileLines(std::string_view bytes) {
  std::vector<QString> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(QString::fromStdString(wb::cp1251::ToDisplay(wb::cp1251::Decode(bytes.substr(start, end - start)))));
    start = end + 2;
  }
  return lines;
}

// The log's lines as the forms' font draws them.
inline std::vector<QString> ShownLogLines(const wb::ErrorLog& log) {
  std::vector<QString> lines;
  for (const wb::ErrorLine& line : log.Lines()) lines.push_back(QString::fromStdString(wb::cp1251::ToDisplay(line.text)));
  return lines;
}

}  // namespace testing_fakes
