#include "widgets/style/plain_styles.h"

#include "common/style_text.h"

using StyleText::color;

QString PlainStyles::text(const QColor& textColor) { return QStringLiteral("color: %1;").arg(color(textColor)); }

QString PlainStyles::textOverParent(const QColor& textColor) {
  return QStringLiteral("color: %1; background: transparent;").arg(color(textColor));
}

QString PlainStyles::fill(const QColor& ground) {
  return QStringLiteral("background: %1; border: none;").arg(color(ground));
}

QString PlainStyles::boxed(const char* widgetClass, const Boxed& look) {
  return QStringLiteral(
             "%1 { color: %2; background: %3; border: 1px solid %4; border-radius: %5px; padding-left: %6px;%7 }")
      .arg(QLatin1String(widgetClass), color(look.text), color(look.ground), color(look.border))
      .arg(look.radius)
      .arg(look.paddingLeft)
      .arg(look.extraRules.isEmpty() ? QString() : QLatin1Char(' ') + look.extraRules);
}
