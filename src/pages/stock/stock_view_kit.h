#pragma once

#include "pages/stock/stock_texts.h"

#include <QColor>
#include <QLabel>

struct ThemeColors;

// Small helpers the stock detail's views share: plain-text labels in a
// pixel font, and the colour of a tone in the current theme.
namespace StockViewKit {

QLabel* label(QWidget* parent, int pixelSize, bool bold = false,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
QColor toneColor(StockTexts::Tone tone, const ThemeColors& colors);
// Sets text and colour only when they changed (labels restyle on every quote otherwise).
void show(QLabel* label, const QString& text, const QColor& color);
// The colour alone, for a label whose text is set otherwise (cut through Eliding).
void tint(QLabel* label, const QColor& color);

}  // namespace StockViewKit
