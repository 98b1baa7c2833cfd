#include "widgets/controls/ruvo_button_page.h"

#include "common/qd_app_color_config.h"

RuvoButtonPage::RuvoButtonPage(Look look, QWidget* parent)
    : QPushButton(look.text, parent), border_(look.borderColor.value_or(QDAppColorConfig().BG_COLOR6)) {
  setFixedSize(look.width, kHeight);
  setCursor(Qt::PointingHandCursor);
  const QString frame = look.hasBorder ? QStringLiteral("%1px solid %2").arg(kBorderWidth).arg(border_.name(QColor::HexArgb))
                                       : QStringLiteral("none");
  setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: %3; border-radius: %4px; "
                               "padding: 0px; font-size: %5px; font-weight: %6; }")
                    .arg(look.backgroundColor.name(QColor::HexArgb), look.textColor.name(QColor::HexArgb), frame)
                    .arg(kRadius)
                    .arg(look.fontSize)
                    .arg(look.isBold ? QStringLiteral("bold") : QStringLiteral("normal")));
}
