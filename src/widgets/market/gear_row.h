#pragma once

#include "common/fixed_colors.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>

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
  static constexpr int kRows = 2 * kLevels;
  static constexpr QRgb kRise = FixedColors::kRise;
  static constexpr QRgb kFall = FixedColors::kFall;
  using Rows = std::array<GearRow, kRows>;

  QList<double> sellPrices, sellQuantities, buyPrices, buyQuantities;
  int decimalDigits = 4;
  double preClosePrice = 0;

  QList<GearRow> rows(const QColor& neutral, const QString& locale) const;

  // Sets the prices, quantities and colours of `rows` in place: once their
  // texts have grown to their usual length, a quote allocates nothing.
  void fill(Rows& rows, const QColor& neutral, bool chinese) const;
  // Sets the level labels ("卖5" … "买5") in the current language.
  static void label(Rows& rows);
};
