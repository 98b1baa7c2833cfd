/*
 * Turns a Look into a button of fixed size, coloured through a style sheet; construction and later
 * changes share setLook, which replaces the whole look, so a partly filled Look resets the rest to
 * its defaults.
 */
#include "widgets/controls/ruvo_button_page.h"

#include "common/qd_app_color_config.h"
#include "widgets/style/button_styles.h"

RuvoButtonPage::RuvoButtonPage(Look look, QWidget* parent) : QPushButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setLook(look);
}

void RuvoButtonPage::setLook(const Look& look) {
  // Kept even when no frame is drawn, so borderColor() answers for an unframed button too.
  border_ = look.borderColor.value_or(QDAppColorConfig().BG_COLOR6);
  setText(look.text);
  setFixedSize(look.width, kHeight);
  ButtonStyles::Filled sheet;
  sheet.ground = look.backgroundColor;
  sheet.text = look.textColor;
  sheet.radius = kRadius;
  sheet.fontPixels = look.fontSize;
  sheet.padding = QStringLiteral("0px");
  sheet.bold = look.isBold;
  if (look.hasBorder) sheet.border = border_;
  setStyleSheet(ButtonStyles::filled(sheet));
}
