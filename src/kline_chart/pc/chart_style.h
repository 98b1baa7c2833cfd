#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRgb>

// The colours and fonts of every chart, by role. Built from the theme's colour
// set once per theme and shared; painters read roles, never colour keys or
// literal values.
struct ChartStyle {
  // Candles, volume bars and price changes (the same in both themes).
  QColor rise;
  QColor fall;
  QColor flat;
  // Frame, grid, texts and the cross-hair (theme colours).
  QColor gridLine;
  QColor text;
  QColor crosshair;
  QColor infoBackground;  // candle information box
  // Cross-hair marks: the dot on the price and the blue label boxes.
  QColor crossDot;
  QColor markFill;
  QColor markText;
  // The three lines of a three-line set (MA5/MA10/MA30, DIF/DEA, K/D/J, ...).
  QColor line1;
  QColor line2;
  QColor line3;
  QColor zeroLine;  // MACD zero line
  // Time-sharing chart.
  QColor priceLine;
  QColor averageLine;
  QColor minuteRsiLine;
  QColor legendPrice;
  QColor legendAverage;
  QColor legendChange;
  QColor legendChangePercent;
  QColor legendVolume;
  QColor legendAmount;

  QFont legendFont;  // legends above the panes
  QFont axisFont;    // axis labels
  QFont timeFont;    // dates and session times under a pane
  QFont markFont;    // text in the cross-hair label boxes
  QFontMetricsF legendMetrics{QFont()};
  QFontMetricsF axisMetrics{QFont()};
  QFontMetricsF timeMetrics{QFont()};
  QFontMetricsF markMetrics{QFont()};

  // The candle-rule colour (upColor, dnColor or pColor of the chart
  // configuration) as its role.
  const QColor& trend(QRgb candleRuleColor) const;

  static const ChartStyle& forTheme(bool dark);
  // The style of the stored theme.
  static const ChartStyle& current();
};
