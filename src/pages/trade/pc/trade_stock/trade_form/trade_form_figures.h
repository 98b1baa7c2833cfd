#pragma once

#include "services/bean/trade/min_change_info.h"

#include <QString>

class PositionMap;

// The figures of the order forms, computed from what the fields show and
// what the rules and the account hold. Pure functions: no NaN, infinity or
// wrapped integer ever comes out of them.
namespace TradeFormFigures {

// The currency whose buy rate to HKD prices a security of `marketType`:
// none for Hong Kong (type 1, rate 1), "USD" for US (type 2), "CNH" otherwise.
QString rateCurrency(int marketType);

// The affordable quantity: the cash F over the margin rate (0 counts as 1)
// over the unit cost C = P × R (P the price rounded to `scaleCount`, C
// rounded again); 0 below the minimum quantity, at most the largest, in
// whole hands. 0 when the price is no number or C is not above 0.
qint64 canBuyCount(double fycash, double rate, const MinChangeInfo& rules, const QString& priceText, int scaleCount);

// Quantity text (with "," separators) × price text as typed; an empty text
// or one that is no number counts 0.
double amount(const QString& quantityText, const QString& priceText);

// "12.50%" with a fraction, "50%" without.
QString marginRatioText(double ratio);

// The position's available quantity (0 when negative or not held) plus the
// rules' extra sellable quantity.
qint64 sellableCount(const PositionMap* positions, const QString& innerCode, qint64 kynum);

// The quantity a sell form starts with: all that can be sold when below the
// minimum, else the largest quantity when the sellable one is above it, else
// the minimum.
qint64 startingSellQuantity(qint64 sellable, const MinChangeInfo& rules);

// Fraction `index` (0 all, 1 a half, 2 a third, 3 a quarter) of `base` in
// whole hands, written with separators.
QString fractionQuantity(qint64 base, int index, qint64 hand);

}  // namespace TradeFormFigures
