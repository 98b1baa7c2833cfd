#pragma once

#include <QColor>

// Colours of a window button (minimise, maximise, close) in its states;
// transparent backgrounds show the title bar through.
struct WindowButtonColors {
  QColor iconNormal;
  QColor iconMouseOver;
  QColor iconMouseDown;
  QColor backgroundNormal = Qt::transparent;
  QColor backgroundMouseOver;
  QColor backgroundMouseDown;

  // Minimise and maximise: grey icon, dark grey under the mouse and pressed.
  static WindowButtonColors buttonColors();
  // Close: grey icon turning white under the mouse, deep red under the mouse
  // and pressed.
  static WindowButtonColors closeButtonColors();
};
