#pragma once

#include "common/fixed_colors.h"

#include <QColor>
#include <QList>
#include <QString>

// The texts and price colour of one order-book level, ready to draw.
struct GearRow {
  QString label;
  QString price;
  QString quantity;
  QColor priceColor;
};

// The ten levels of an order book, top to bottom: sell 5 … sell 1, then
// buy 1 … buy 5. A level that is missing, 0 or not a number shows "--".
struct GearBook {
  static constexpr int kLevels = 5;
  static constexpr QRgb kRise = FixedColors::kRise;
  static constexpr QRgb kFall = FixedColors::kFall;

  QList<double> sellPrices, sellQuantities, buyPrices, buyQuantities;
  int decimalDigits = 4;
  double preClosePrice = 0;

  QList<GearRow> rows(const QColor& neutral, const QString& locale) const;
};
