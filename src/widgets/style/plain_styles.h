#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The shared looks of labels, rules and boxed fields, as style sheets: a view
// picks one and fills in its colours instead of writing its own (button looks
// are in button_styles.h).
namespace PlainStyles {

// Text in `color` (labels, text browsers' plain text).
QString text(const QColor& color);
// Text in `color` on no ground of its own, over a card or a row.
QString textOverParent(const QColor& color);
// Text in `color` at `fontPixels`.
QString sizedText(const QColor& color, int fontPixels);
// A plain fill without a border: rules, dividers and marker bars.
QString fill(const QColor& color);
// No ground of its own: lists, tables and scroll areas over a card.
QString transparent(const char* widgetClass);

// A page of text or rows (text browsers, lists): text on a ground.
struct Page {
  QColor text;
  QColor ground;
  std::optional<int> fontPixels = {};
  std::optional<int> rowHeight = {};  // a list's item height
  bool borderless = false;
};
QString page(const char* widgetClass, const Page& look);

// The box of one named widget (a card, a header): each part only when given.
struct Card {
  std::optional<QColor> ground = {};
  std::optional<QColor> border = {};  // 1 pixel
  int radius = 0;
};
QString card(const QString& objectName, const Card& look);

// A horizontal scroll bar drawn as a strip: a rounded thumb that stays shown,
// no arrows, no track (a style sheet is the one way to get it from a native
// scroll bar; the radius is capped at half the thickness).
QString scrollStrip(int thickness, const QColor& thumb, int radius);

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
