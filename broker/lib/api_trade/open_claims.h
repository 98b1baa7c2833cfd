#pragma once

#include <QList>
#include <QtGlobal>

struct CustomerBook;

// The margin of shares bought, or sold short, at a price, in HKD, worked out
// the buy form's way (BuyCost): the price at the form's decimals times the
// buy rate to HKD, rounded again to those decimals, times the margin rate
// (0 counts as 1). A buy form shows as buyable what the wallet pays this for.
struct MarginPricing {
  double marginRate = 0;
  double rateToHkd = 1;
  int priceDecimals = 3;

  double costOf(qint64 shares, double price) const;
};

// What a customer's position in one security and every open order of it
// already claim: the one account that the order checks, the served
// position, the rules' kynum, the lending list and the short-sale hold
// read, so that none of them judges an order alone.
//
// From the position (long L, or short S; the other side 0), what is left of
// the open orders of the security (closes, order type 9, included; seeded
// orders too, as they are listed open), OS of it the open sales, C the
// open closing sales, OB the open buys, and the customer's lending line on
// the security:
//   sellable       max(0, L − OS)     a long's sellable and closable
//   short closable max(0, S − OB)     served as the short's −availableCount
//   sold short     max(0, (OS − C) − max(0, L − C))
//   line's rest    line − S − sold short       (lendable: never below 0)
// A close is accepted within the closable, never sells beyond the position
// it closes (the book fills it at most to zero and cancels the rest once
// the position is gone) and holds nothing: it takes the holding first. The
// worst order of fills therefore sells short what the open limit sales
// (algorithmic slices included) have beyond what the closes leave of the
// holding, and the dearest of their shares: the short-sale hold is the
// margin (MarginPricing) of the `sold short` dearest shares of the open
// limit sales, each at its own price. It is worked out again whenever the
// orders or the position change, so that a sale filling before another
// leaves the other's short part held. A sale is accepted where what it adds
// to that hold is payable; buys hold their own margin per order.
class OpenClaims {
 public:
  // What is left of an open limit sale, at its price.
  struct Sale {
    double price = 0;
    qint64 quantity = 0;
  };

  OpenClaims() = default;
  OpenClaims(const CustomerBook& book, qint64 stockId);

  qint64 longCount() const { return long_; }
  qint64 shortCount() const { return short_; }
  qint64 sellable() const;
  // What a close of `direction` (2 sells a long, 1 buys back a short) may take.
  qint64 closable(int direction) const;
  qint64 soldShort() const;
  qint64 lineRest() const;
  qint64 lendable() const;
  // The open limit sales' shares sold short in the worst order of fills,
  // dearest first.
  QList<Sale> shortSold() const;
  // The short-sale hold in HKD.
  double shortSaleHold(const MarginPricing& pricing) const;
  // The claims once a new limit sale is open as well.
  OpenClaims withSale(const Sale& sale) const;

 private:
  qint64 long_ = 0;
  qint64 short_ = 0;
  qint64 line_ = 0;
  qint64 openSells_ = 0;
  qint64 closingSells_ = 0;
  qint64 openBuys_ = 0;
  QList<Sale> limitSales_;  // dearest first
};
