/*
 * Turns colours and sizes into style sheet text for the caller to apply. Some builders return bare
 * declarations, which suit a widget's own sheet and reach its children as well; others wrap them
 * in a block with a selector, which limits them to what it matches. Optional parts are appended
 * only when given, each with a leading space so the pieces join. Where chained arg calls fill a
 * template, each takes the lowest placeholder left, so their order must follow the numbers.
 */
#include "widgets/style/plain_styles.h"

#include "common/style_text.h"

using StyleText::color;

QString PlainStyles::text(const QColor& textColor) { return QStringLiteral("color: %1;").arg(color(textColor)); }

QString PlainStyles::textOverParent(const QColor& textColor) {
  return QStringLiteral("color: %1; background: transparent;").arg(color(textColor));
}

// Bare declarations, so they can stand alone or inside a block, as unframedField uses them. Size
// 14 in bold gives the colour, then "font-size: 14px; font-weight: bold;".
QString PlainStyles::sizedText(const QColor& textColor, int fontPixels, Emphasis emphasis) {
  const QString sized = QStringLiteral("color: %1; font-size: %2px;").arg(color(textColor)).arg(fontPixels);
  switch (emphasis) {
    case Emphasis::None: break;
    case Emphasis::Bold: return sized + QStringLiteral(" font-weight: bold;");
    case Emphasis::Underline: return sized + QStringLiteral(" text-decoration: underline;");
  }
  return sized;
}

QString PlainStyles::transparent(const char* widgetClass, bool borderless) {
  return QStringLiteral("%1 { background: transparent;%2 }")
      .arg(QLatin1String(widgetClass), borderless ? QStringLiteral(" border: none;") : QString());
}

QString PlainStyles::ground(const char* widgetClass, const QColor& ground) {
  return QStringLiteral("%1 { background: %2; border: none; }").arg(QLatin1String(widgetClass), color(ground));
}

// The row height needs a block of its own, because it applies to the view's items and not to the
// view. The other rules are gathered first and put into one block.
QString PlainStyles::page(const char* widgetClass, const Page& look) {
  QString rules = QStringLiteral("background: %1; color: %2;").arg(color(look.ground), color(look.text));
  if (look.fontPixels) rules += QStringLiteral(" font-size: %1px;").arg(*look.fontPixels);
  if (look.borderless) rules += QStringLiteral(" border: none;");
  QString sheet = QStringLiteral("%1 { %2 }").arg(QLatin1String(widgetClass), rules);
  if (look.rowHeight)
    sheet += QStringLiteral(" %1::item { height: %2px; }").arg(QLatin1String(widgetClass)).arg(*look.rowHeight);
  return sheet;
}

// The selector is the widget's object name, so the caller must give the widget that same name, or
// the box does not show. Children with other names are left alone.
QString PlainStyles::card(const QString& objectName, const Card& look) { return box(u'#' + objectName, look); }

// Order matters, as a later declaration overrides an earlier one: `rightRule` comes after `border`
// to replace its right side, and `extraRules` comes last so it can override any of them. A radius
// of 0 writes nothing, while a padding of 0 is written, since that differs from none given. An
// empty look gives an empty block.
QString PlainStyles::box(const QString& selector, const Card& look) {
  QString rules;
  if (look.ground) rules += QStringLiteral(" background: %1;").arg(color(*look.ground));
  if (look.border) rules += QStringLiteral(" border: 1px solid %1;").arg(color(*look.border));
  if (look.radius > 0) rules += QStringLiteral(" border-radius: %1px;").arg(look.radius);
  if (look.text) rules += QStringLiteral(" color: %1;").arg(color(*look.text));
  if (look.padding) rules += QStringLiteral(" padding: %1px;").arg(*look.padding);
  if (look.rightRule) rules += QStringLiteral(" border-right: 1px solid %1;").arg(color(*look.rightRule));
  if (!look.extraRules.isEmpty()) rules += QLatin1Char(' ') + look.extraRules;
  return QStringLiteral("%1 {%2 }").arg(selector, rules);
}

// The ground's placeholder stands in three blocks, and one argument fills them all: the table, the
// header and its sections must match, or the title row would show another colour.
QString PlainStyles::table(const Table& look) {
  return QStringLiteral(
             "QTableView { background: %1; border: none; }"
             " QHeaderView { background: %1; border: none; }"
             " QHeaderView::section { background: %1; color: %2; border: none;"
             " border-bottom: 1px solid %3; padding: %4px %5px; }")
      .arg(color(look.ground), color(look.titleText), color(look.titleRule))
      .arg(look.titlePaddingV)
      .arg(look.titlePaddingH);
}

// The arrows go by having no width, the track by having no background. Halving is in whole pixels:
// a thickness of 7 with a radius of 5 gives 3. The least thumb length keeps it easy to grab when
// the content is very wide.
QString PlainStyles::scrollStrip(int thickness, const QColor& thumb, int radius) {
  return QStringLiteral(
             "QScrollBar:horizontal { background: transparent; border: none; height: %1px; margin: 0; }"
             " QScrollBar::handle:horizontal { background: %2; border-radius: %3px; min-width: 40px; }"
             " QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; border: none; }"
             " QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }")
      .arg(thickness)
      .arg(color(thumb))
      .arg(qMin(radius, thickness / 2));
}

// The radius is used as given, without scrollStrip's cap, so the caller keeps it within half of
// `width`.
QString PlainStyles::thinScrollBar(int width, const QColor& thumb, int radius, int minLength) {
  return QStringLiteral(
             "QScrollBar:vertical { width: %1px; background: transparent; margin: 0; }"
             " QScrollBar::handle:vertical { background: %2; border-radius: %3px; min-height: %4px; }"
             " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
             " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
      .arg(width)
      .arg(color(thumb))
      .arg(radius)
      .arg(minLength);
}

QString PlainStyles::fill(const QColor& ground) {
  return QStringLiteral("background: %1; border: none;").arg(color(ground));
}

// The number is the bullet's Unicode code point, U+2022, in decimal. It has an effect only while
// the field's echo mode masks the text.
QString PlainStyles::passwordBullet() { return QStringLiteral("lineedit-password-character: 8226;"); }

QString PlainStyles::unframedField(const QColor& textColor, int fontPixels) {
  return QStringLiteral("QLineEdit { background: transparent; border: none; %1 %2 }")
      .arg(sizedText(textColor, fontPixels), passwordBullet());
}

// `extraRules` is filled in last, so a percent sign in it is not taken for a placeholder, and it
// stands last in the block, where it can override the rules before it.
QString PlainStyles::boxed(const char* widgetClass, const Boxed& look) {
  QString sheet =
      QStringLiteral(
          "%1 { color: %2; background: %3; border: 1px solid %4; border-radius: %5px; padding-left: %6px;%7 }")
          .arg(QLatin1String(widgetClass), color(look.text), color(look.ground), color(look.border))
          .arg(look.radius)
          .arg(look.paddingLeft)
          .arg(look.extraRules.isEmpty() ? QString() : QLatin1Char(' ') + look.extraRules);
  // Only the colour changes on focus; width and radius still come from the first block, so the
  // text does not move.
  if (look.focusBorder)
    sheet +=
        QStringLiteral(" %1:focus { border-color: %2; }").arg(QLatin1String(widgetClass), color(*look.focusBorder));
  return sheet;
}
