#pragma once

#include <QColor>
#include <QString>

// The shared looks of labels, rules and boxed fields, as style sheets: a view
// picks one and fills in its colours instead of writing its own (button looks
// are in button_styles.h).
namespace PlainStyles {

// Text in `color` (labels, text browsers' plain text).
QString text(const QColor& color);
// Text in `color` on no ground of its own, over a card or a row.
QString textOverParent(const QColor& color);
// A plain fill without a border: rules, dividers and marker bars.
QString fill(const QColor& color);

// A boxed value or input field: text on a ground inside a 1-pixel border.
struct Boxed {
  QColor text;
  QColor ground;
  QColor border;
  int radius = 0;
  int paddingLeft = 0;
  QString extraRules;  // further rules of the same block, e.g. the password character
};
// `widgetClass` is the selector ("QLabel", "QLineEdit").
QString boxed(const char* widgetClass, const Boxed& look);

}  // namespace PlainStyles
