/*
 * Creates the stock detail's labels and restyles them as cheaply as it can. Text is compared with
 * the label's own, and the colour with the one remembered in a property on the label.
 */
#include "pages/stock/stock_view_kit.h"

#include "common/theme_colors.h"
#include "widgets/style/plain_styles.h"

QLabel* StockViewKit::label(QWidget* parent, int pixelSize, bool bold, Qt::Alignment align) {
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(align);
  QFont font = l->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  l->setFont(font);
  return l;
}

// High shares the rising colour; Flat and Normal fall through to the primary text colour.
QColor StockViewKit::toneColor(StockTexts::Tone tone, const ThemeColors& colors) {
  switch (tone) {
    case StockTexts::Tone::Rise:
    case StockTexts::Tone::High: return colors.rise;
    case StockTexts::Tone::Fall: return colors.fall;
    case StockTexts::Tone::Flat:
    case StockTexts::Tone::Normal: break;
  }
  return colors.textPrimary;
}

void StockViewKit::show(QLabel* label, const QString& text, const QColor& color) {
  if (label->text() != text) label->setText(text);
  tint(label, color);
}

void StockViewKit::tint(QLabel* label, const QColor& color) {
  // The property is missing until the first call, which therefore always applies the style. A
  // style sheet set elsewhere would not be noticed here.
  const QVariant shown = label->property("qdColor");
  if (!shown.isValid() || shown.value<QColor>() != color) {
    label->setStyleSheet(PlainStyles::textOverParent(color));
    label->setProperty("qdColor", color);
  }
}
