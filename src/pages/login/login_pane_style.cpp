#include "pages/login/login_pane_style.h"

#include <QLabel>

QString LoginPaneStyle::hex(QRgb colour) { return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

QString LoginPaneStyle::textStyle(QRgb colour, int fontSize) {
  return QStringLiteral("color: %1; font-size: %2px;").arg(hex(colour)).arg(fontSize);
}

QLabel* LoginPaneStyle::title(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(textStyle(kTitle, kTitleFontSize) + QStringLiteral(" font-weight: bold;"));
  label->setAlignment(Qt::AlignCenter);
  return label;
}
