#pragma once

#include <QList>
#include <QtGlobal>

// How much of an order the market's shown levels fill, level by level: a buy
// takes the asks at or under its limit, a sell the bids at or over it, best
// first, each up to the quantity the level still shows and at the level's
// price. Fills are whole board lots; the odd remainder of an order (the rest
// of a whole odd holding, single shares) fills last and whole.
namespace OrderMatching {

struct Level {
  double price = 0;
  qint64 quantity = 0;
};

struct Fill {
  double price = 0;
  qint64 quantity = 0;
  int level = 0;  // index into the levels it came from
};

// `levels`: the opposite side, best first. `left`: what the order has yet to
// fill; `hand`: its board lot (values under 1 count as 1).
QList<Fill> against(int direction, double limit, qint64 left, qint64 hand, const QList<Level>& levels);

// Whether a price of the opposite side reaches the order's limit.
bool reaches(int direction, double limit, double price);
// The limit of an order that takes every level shown (a close): above every
// ask for a buy, under every bid for a sell.
double anyPrice(int direction);

}  // namespace OrderMatching
