#include "pages/login/login_pane_style.h"

#include "common/style_text.h"

#include <QLabel>

QString LoginPaneStyle::textStyle(QRgb colour, int fontSize) {
  return QStringLiteral("color: %1; font-size: %2px;").arg(StyleText::color(colour)).arg(fontSize);
}

QLabel* LoginPaneStyle::title(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(textStyle(kTitle, kTitleFontSize) + QStringLiteral(" font-weight: bold;"));
  label->setAlignment(Qt::AlignCenter);
  return label;
}
