/*
 * Sums up what a customer's position and open orders in one security claim, and answers from those
 * sums what may still be sold, closed or lent and what margin the short sales need. The
 * constructor reads the book once; the other methods compute from the stored totals, so an object
 * is a snapshot to be rebuilt when the book changes.
 */
#include "api_trade/open_claims.h"

#include "api_trade/trade_book.h"

#include "services/bean/trade/buy_cost.h"
#include "utils/common/qd_utils.h"

#include <algorithm>

double MarginPricing::costOf(qint64 shares, double price) const {
  const double unitCost = BuyCost::unitCost(QDUtils::doubleToDouble(price, priceDecimals), rateToHkd, priceDecimals);
  return double(shares) * unitCost * BuyCost::marginOrWhole(marginRate);
}

OpenClaims::OpenClaims(const CustomerBook& book, qint64 stockId) {
  // Counts are assigned, not added, so this relies on one position per side.
  for (const BookPosition& p : book.positions)
    if (p.stockId == stockId) (p.openType == 1 ? long_ : short_) = p.count;
  for (const LendingLine& line : book.lending)
    if (line.stockId == stockId) line_ = line.available;
  for (const BookOrder& o : book.orders) {
    if (o.stockId != stockId || !o.isOpen()) continue;
    const qint64 left = o.amount - o.dealt;
    if (o.tradeFlag == 1) {
      openBuys_ += left;
      continue;
    }
    // A closing sale counts in both totals; soldShort() takes it out again.
    openSells_ += left;
    if (o.takesAnyPrice())
      closingSells_ += left;
    else
      limitSales_ << Sale{o.price, left};
  }
  // Equal prices keep the book's order, and withSale() likewise inserts behind its equals.
  std::stable_sort(limitSales_.begin(), limitSales_.end(),
                   [](const Sale& a, const Sale& b) { return a.price > b.price; });
}

qint64 OpenClaims::sellable() const { return std::max<qint64>(0, long_ - openSells_); }

qint64 OpenClaims::closable(int direction) const {
  return direction == 2 ? sellable() : std::max<qint64>(0, short_ - openBuys_);
}

// With 500 held, 900 in open sales and 200 of them closing, the closes leave 300 and 400 are sold
// short.
qint64 OpenClaims::soldShort() const {
  const qint64 left = std::max<qint64>(0, long_ - closingSells_);
  return std::max<qint64>(0, openSells_ - closingSells_ - left);
}

qint64 OpenClaims::lineRest() const { return line_ - short_ - soldShort(); }

qint64 OpenClaims::lendable() const { return std::max<qint64>(0, lineRest()); }

// If those 400 meet limit sales of 300 at 10.00 and 400 at 9.50, the result is 300 at 10.00 and
// 100 at 9.50.
QList<OpenClaims::Sale> OpenClaims::shortSold() const {
  QList<Sale> out;
  qint64 wanted = soldShort();
  for (const Sale& sale : limitSales_) {
    if (wanted <= 0) break;
    const qint64 taken = std::min(wanted, sale.quantity);
    out << Sale{sale.price, taken};
    wanted -= taken;
  }
  return out;
}

double OpenClaims::shortSaleHold(const MarginPricing& pricing) const {
  double hold = 0;
  for (const Sale& sale : shortSold()) hold += pricing.costOf(sale.quantity, sale.price);
  return hold;
}

OpenClaims OpenClaims::withSale(const Sale& sale) const {
  OpenClaims more = *this;
  more.openSells_ += sale.quantity;
  const auto at = std::find_if(more.limitSales_.begin(), more.limitSales_.end(),
                               [&](const Sale& s) { return s.price < sale.price; });
  more.limitSales_.insert(at, sale);
  return more;
}
