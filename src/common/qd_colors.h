#pragma once

#include <QColor>
#include <QString>

// An input field's outline: a 1-wide solid border with corner radius 2.
struct InputBorder {
  QColor color;
  int width = 1;
  int radius = 2;

  // The border as a widget style sheet fragment.
  QString styleSheet() const;
};

// The three input-field borders, each built once on first use and shared.
class QDColors {
 public:
  static const InputBorder& inputDisableBorder();
  // In the colour of "#COLOR_4F535A_B9B9B9" of the theme active at first use,
  // kept for the rest of the run.
  static const InputBorder& inputNormalBorder();
  static const InputBorder& inputFocusedBorder();
};
