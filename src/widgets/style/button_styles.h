#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The shared looks of buttons, as style sheets: a view picks one and
// fills in its colours and sizes instead of writing its own.
namespace ButtonStyles {

// A filled button: `ground` behind `text`, no border.
struct Filled {
  QColor ground;
  QColor text;
  int radius = 2;
  std::optional<int> fontPixels;  // the widget's font when not given
  std::optional<QColor> hoverGround;
  std::optional<QColor> disabledGround;
  std::optional<QColor> disabledText;
  QString padding;                    // e.g. "0 10px"; none when empty
  std::optional<QColor> border = {};  // a 1-pixel frame; none when not given
  bool bold = false;
};
QString filled(const Filled& look);

// An outlined button: text and a 1-pixel border in `color` (the border in
// `border` when given) on no ground.
struct Outlined {
  QColor color;
  int radius = 2;
  std::optional<int> fontPixels;
  std::optional<QColor> disabled;  // text and border when disabled
  QString padding;
  std::optional<QColor> border = {};
};
QString outlined(const Outlined& look);

// A check box drawn as a checkable tool button: a 1-pixel `border` around
// `ground`, filled with `checkedGround` while checked.
struct CheckBox {
  QColor border;
  QColor ground;
  QColor checkedGround;
  int radius = 2;
};
QString checkBox(const CheckBox& look);

// No ground and no border: a picture or text button over its parent.
// `extraRules` are further rules of the same block (e.g. a padding).
QString bare(const char* widgetClass = "QPushButton", const QString& extraRules = {});

}  // namespace ButtonStyles
