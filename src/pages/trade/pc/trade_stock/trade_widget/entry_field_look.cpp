/*
 * Takes the row colours from the current theme and writes them onto a line edit as a style sheet
 * plus a palette entry for the hint. The look is fixed at the call, so the owner applies it again
 * after each focus or theme change.
 */
#include "pages/trade/pc/trade_stock/trade_widget/entry_field_look.h"

#include "common/theme_colors.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"
#include "widgets/style/palette_colors.h"
#include "widgets/style/plain_styles.h"

#include <QLineEdit>

EntryFieldLook EntryFieldLook::ofTheme() {
  const ThemeColors& colors = ThemeColors::current();
  // Filled by position: border, label, text, hint, as the struct declares them.
  return EntryFieldLook{colors.inputBorder, colors.textSecondary, colors.textPrimary, colors.textMuted};
}

void EntryFieldLook::apply(QLineEdit* field, bool focused, int paddingLeft, int paddingRight) const {
  PlainStyles::Boxed look;
  look.text = text;
  look.ground = Qt::transparent;
  look.border = focused ? QColor::fromRgba(EntryMetrics::kFocusedBorder) : border;
  look.radius = focused ? EntryMetrics::kFocusedRadius : 0;
  look.paddingLeft = paddingLeft;
  look.extraRules = QStringLiteral("padding-right: %1px;").arg(paddingRight);
  field->setStyleSheet(PlainStyles::boxed("QLineEdit", look));
  PaletteColors::set(field, QPalette::PlaceholderText, hint);
}
