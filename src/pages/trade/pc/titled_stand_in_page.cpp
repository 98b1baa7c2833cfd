/*
 * Fills the widget with the theme background and draws one translated title in its centre. Title
 * and colours are looked up at paint time, so a repaint alone shows a new theme or language.
 */
#include "pages/trade/pc/titled_stand_in_page.h"

#include "common/theme_colors.h"
#include "utils/translation/texts.h"

#include <QPainter>

TitledStandInPage::TitledStandInPage(QString titleKey, QWidget* parent)
    : QWidget(parent), titleKey_(std::move(titleKey)) {}

QString TitledStandInPage::title() const { return Texts::tr(titleKey_); }

void TitledStandInPage::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.fillRect(rect(), colors.background);
  painter.setPen(colors.textMuted);
  QFont font = painter.font();
  font.setPixelSize(14);
  painter.setFont(font);
  painter.drawText(rect(), Qt::AlignCenter, title());
}
