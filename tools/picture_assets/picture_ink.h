#pragma once

#include "common/pc_theme_colors.h"
#include "picture_assets/picture_inventory.h"

#include <QColor>
#include <QPainter>
#include <QString>

namespace picture_assets {

// The colours one picture is drawn with: `line` for its strokes (already
// chosen for its theme and state), `accent` for the brand yellow of the same
// theme, and `dark` telling which theme's ground it sits on.
struct Ink {
  QColor line;
  QColor accent;
  bool dark = true;
  State state = State::Normal;

  bool selected() const { return state == State::Selected; }
};

// A colour of the client's theme tables by key (transparent for an unknown
// key, which the inventory test would show as a blank picture).
inline QColor themeColor(const char* key, bool dark) {
  for (const ThemeColorEntry& e : pcThemeColorEntries())
    if (qstrcmp(e.key, key) == 0) return QColor::fromRgba(dark ? e.dark : e.light);
  return Qt::transparent;
}

// Fixed colours for the pictures that read on both themes.
namespace plain {
inline const QColor kGrey = QColor::fromRgba(0xFF8D9CAC);
inline const QColor kAccent = QColor::fromRgba(0xFFFCBD31);
inline const QColor kSignInAccent = QColor::fromRgba(0xFFF2BE49);
inline const QColor kSignInGrey = QColor::fromRgba(0xFF999999);
inline const QColor kGreen = QColor::fromRgba(0xFF27BB81);
inline const QColor kRed = QColor::fromRgba(0xFFFB5B51);
inline const QColor kBlue = QColor::fromRgba(0xFF2992E4);
inline const QColor kRose = QColor::fromRgba(0xFFE8649A);
inline const QColor kNight = QColor::fromRgba(0xFF0B162E);
}  // namespace plain

inline Ink inkFor(Tone tone, State state) {
  Ink ink;
  ink.state = state;
  ink.dark = tone != Tone::Light;
  if (tone == Tone::Plain) {
    ink.accent = plain::kAccent;
    ink.line = state == State::Selected ? plain::kAccent : plain::kGrey;
    return ink;
  }
  ink.accent = themeColor("#COLOR_FCBD31_DD8A06", ink.dark);
  switch (state) {
    case State::Normal: ink.line = themeColor("COLOR_A0ABB5_7A8590", ink.dark); break;
    case State::Hover: ink.line = themeColor("COLOR_FFFFFF_2222222", ink.dark); break;
    case State::Selected: ink.line = ink.accent; break;
  }
  return ink;
}

// Round-capped pen of `width` in the current painter units.
inline QPen roundPen(const QColor& color, qreal width) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace picture_assets
