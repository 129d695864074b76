#pragma once
// The program's texts on their way into Qt: stored UTF-8 as a QString, and the
// display form of a text the forms' font draws.
#include <QColor>
#include <QString>
#include <string_view>

#include "workbench/core/cp1251.h"

namespace wb::gui {

inline QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A stored text as it appears on screen: its Cyrillic letters as national Latin ones.
inline QString Shown(std::string_view stored) { return FromUtf8(cp1251::ToDisplay(stored)); }

// The windows' background, the system's light 3D colour.
inline QColor Light3DColour() { return {0xE3, 0xE3, 0xE3}; }

}  // namespace wb::gui
