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
// How sized text stands out from the text around it.
enum class Emphasis { None, Bold, Underline };
// Text in `color` at `fontPixels`.
QString sizedText(const QColor& color, int fontPixels, Emphasis emphasis = Emphasis::None);
// A plain fill without a border: rules, dividers and marker bars.
QString fill(const QColor& color);
// No ground of its own: lists, tables and scroll areas over a card
// (`borderless`: without the platform's frame either).
QString transparent(const char* widgetClass, bool borderless = false);
// A ground of its own and no frame: lists, trees and scroll areas on a page.
QString ground(const char* widgetClass, const QColor& color);

// A page of text or rows (text browsers, lists): text on a ground.
struct Page {
  QColor text;
  QColor ground;
  std::optional<int> fontPixels = {};
  std::optional<int> rowHeight = {};  // a list's item height
  bool borderless = false;
};
QString page(const char* widgetClass, const Page& look);

// The box of one named widget (a card, a header, a framed value): each part
// only when given.
struct Card {
  std::optional<QColor> ground = {};
  std::optional<QColor> border = {};  // 1 pixel
  int radius = 0;
  std::optional<QColor> text = {};
  std::optional<int> padding = {};       // on every side
  std::optional<QColor> rightRule = {};  // a 1-pixel rule on the right edge (segments)
  QString extraRules = {};               // further rules of the same block
};
QString card(const QString& objectName, const Card& look);
// The same box for every widget `selector` picks ("QLabel", "QLineEdit").
QString box(const QString& selector, const Card& look);

// A table with a row of column titles: `ground` under both, the titles in
// `titleText` over a 1-pixel `titleRule`.
struct Table {
  QColor ground;
  QColor titleText;
  QColor titleRule;
  int titlePaddingV = 0;
  int titlePaddingH = 0;
};
QString table(const Table& look);

// A horizontal scroll bar drawn as a strip: a rounded thumb that stays shown,
// no arrows, no track (a style sheet is the one way to get it from a native
// scroll bar; the radius is capped at half the thickness).
QString scrollStrip(int thickness, const QColor& thumb, int radius);
// A vertical scroll bar drawn thin: a rounded thumb at least `minLength`
// long, no arrows, no track.
QString thinScrollBar(int width, const QColor& thumb, int radius, int minLength);

// The rule that masks a password field's characters as bullets.
QString passwordBullet();
// An input field drawn by its parent (no ground, no frame): text in `color`
// at `fontPixels`, bullets when masked.
QString unframedField(const QColor& color, int fontPixels);

// A boxed value or input field: text on a ground inside a 1-pixel border.
struct Boxed {
  QColor text;
  QColor ground;
  QColor border;
  int radius = 0;
  int paddingLeft = 0;
  QString extraRules;                      // further rules of the same block, e.g. the password character
  std::optional<QColor> focusBorder = {};  // the border while the field has the focus
};
// `widgetClass` is the selector ("QLabel", "QLineEdit").
QString boxed(const char* widgetClass, const Boxed& look);

}  // namespace PlainStyles
