#include "pages/trade/pc/trade_options/widget/option_form_look.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"
#include "utils/translation/texts.h"

#include <QLabel>

namespace OptionFormLook {

MyAlertFieldOptions field(const QString& titleKey, int titleWidth, int fieldWidth, const QString& hintKey) {
  const ThemeColors& colors = ThemeColors::current();
  MyAlertFieldOptions o;
  o.leadingWidth = 0;
  o.titleWidth = titleWidth;
  o.fieldWidth = fieldWidth;
  o.height = kRowHeight;
  o.titleFontSize = kFontSize;
  o.textFontSize = kFontSize;
  o.title = titleKey.isEmpty() ? QString() : Texts::tr(titleKey);
  o.hintText = hintKey.isEmpty() ? QString() : Texts::tr(hintKey);
  o.titleColor = colors.textPrimary;
  o.textColor = colors.textPrimary;
  o.hintColor = colors.textMuted;
  o.borderColor = colors.inputBorder;
  o.fitTitle = true;
  return o;
}

MyAlertButtonOptions chooser(const QString& titleKey, int titleWidth, int fieldWidth, const QString& value) {
  const ThemeColors& colors = ThemeColors::current();
  MyAlertButtonOptions o;
  o.leadingWidth = 0;
  o.titleWidth = titleWidth;
  o.fieldWidth = fieldWidth;
  o.height = kRowHeight;
  o.fontSize = kFontSize;
  o.title = titleKey.isEmpty() ? QString() : Texts::tr(titleKey);
  o.value = value;
  o.titleColor = colors.textPrimary;
  o.valueColor = colors.textPrimary;
  o.hintColor = colors.textMuted;
  o.borderColor = colors.inputBorder;
  return o;
}

RuvoButtonPage::Look filledButton(const QString& textKey, int width) {
  return RuvoButtonPage::Look{.text = Texts::tr(textKey),
                              .width = width,
                              .backgroundColor = QColor::fromRgba(FixedColors::kAccent),
                              .textColor = QColor::fromRgba(FixedColors::kConfirmText),
                              .fontSize = kFontSize,
                              .isBold = false,
                              .hasBorder = false,
                              .borderColor = std::nullopt};
}

RuvoButtonPage::Look outlinedButton(const QString& textKey, int width) {
  return RuvoButtonPage::Look{.text = Texts::tr(textKey),
                              .width = width,
                              .backgroundColor = Qt::transparent,
                              .textColor = ThemeColors::current().textPrimary,
                              .fontSize = kFontSize,
                              .isBold = false,
                              .hasBorder = true,
                              .borderColor = ThemeColors::current().outline};
}

QLabel* label(const QString& text, QWidget* parent, bool muted, int fontSize) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  const ThemeColors& colors = ThemeColors::current();
  QPalette palette = l->palette();
  palette.setColor(QPalette::WindowText, muted ? colors.textMuted : colors.textPrimary);
  l->setPalette(palette);
  QFont font = l->font();
  font.setPixelSize(fontSize);
  l->setFont(font);
  return l;
}

}  // namespace OptionFormLook
