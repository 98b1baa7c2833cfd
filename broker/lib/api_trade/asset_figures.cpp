/*
 * Works out a customer's money from a book in three layers: held prices one position, unit adds up
 * the positions and order holds of one currency, and wallet takes the units to HKD and sums them.
 * Positions and orders are matched to a unit by the same unitCurrencyOf rule, and those whose
 * security is unknown are left out. Nothing is stored between calls, so the figures follow the
 * book passed in and the latest quotes.
 */
#include "api_trade/asset_figures.h"

#include "api_account/reference_data.h"
#include "api_trade/open_claims.h"
#include "api_trade/trade_book.h"
#include "api_trade/trading_rules.h"
#include "local_broker.h"
#include "quote/quote_server.h"
#include "universe/security_master.h"

#include <QJsonObject>

#include <cmath>

AssetFigures::AssetFigures(LocalBroker& broker)
    : quotes_(broker.component<QuoteServer>()), rules_(TradingRules::of(broker)) {}

QString AssetFigures::unitCurrencyOf(const UniverseRecord& security) {
  return unitCurrencyOf(SecurityMaster::currencyOf(security.type));
}

QString AssetFigures::unitCurrencyOf(const QString& currency) {
  return currency == QLatin1String("CNY") ? QStringLiteral("CNH") : currency;
}

double AssetFigures::heldByOrders(const CustomerBook& book, const QString& currency) const {
  double held = 0;
  QList<qint64> selling;
  for (const BookOrder& o : book.orders) {
    if (!o.isOpen()) continue;
    const UniverseRecord* s = SecurityMaster::instance().byId(o.stockId);
    if (!s || unitCurrencyOf(*s) != currency) continue;
    held += o.held;
    // Each security is listed once, because its short-sale hold below is worked out from the whole
    // book; two open sales of one stock would otherwise count it twice.
    if (o.tradeFlag == 2 && !selling.contains(o.stockId)) selling << o.stockId;
  }
  for (qint64 stockId : selling) {
    const UniverseRecord& s = *SecurityMaster::instance().byId(stockId);
    const double rateToHkd = TradingRules::rateToHkd(s);
    const MarginPricing pricing{rules_.rulesOf(s, 0).value(QStringLiteral("marginRate")).toDouble(), rateToHkd,
                                TradingRules::formDecimalsOf(s)};
    // Dividing by the rate brings the hold back from HKD to the security's own currency: 780 at a
    // rate of 7.8 adds 100.
    held += OpenClaims(book, stockId).shortSaleHold(pricing) / rateToHkd;
  }
  return held;
}

double AssetFigures::walletRate(const QString& currency) {
  if (currency == QLatin1String("HKD")) return 1;
  return ReferenceData::rateValue(QStringLiteral("RATE_%1_HKD_STOCK_SELL").arg(currency));
}

AssetFigures::Held AssetFigures::held(const BookPosition& position, const UniverseRecord& security) const {
  Held h;
  const std::optional<QuoteServer::ShownBook> shown = quotes_.lastBookOf(security.innerCode);
  h.price = shown ? std::round(shown->last * 1000) / 1000 : position.valuedAt;
  const double at = h.price != 0 ? h.price : position.lastClose;
  const double count = double(position.signedCount());
  h.value = at * count;
  // A short's negative count turns a fall into a gain: average cost 10, price 9 and count −100
  // give 100.
  h.result = (at - position.avgPrice) * count;
  h.marginRate = rules_.rulesOf(security, 0).value(QStringLiteral("marginRate")).toDouble();
  return h;
}

AssetFigures::Figures AssetFigures::unit(const CustomerBook& book, const BookUnit& unit) const {
  Figures f;
  double margin = 0;
  for (const BookPosition& position : book.positions) {
    const UniverseRecord* s = SecurityMaster::instance().byId(position.stockId);
    if (!s || unitCurrencyOf(*s) != unit.currency) continue;
    const Held h = held(position, *s);
    f.totalValue += h.value;
    if (position.stockType == 4 || position.stockType == 5) f.totalValuecy += h.value;
    f.holdyk += h.result;
    // The absolute value makes a short need margin too, instead of offsetting a long.
    margin += std::abs(h.value) * h.marginRate;
  }
  f.realcash = unit.cash;
  f.frozencash = unit.frozen;
  f.wtbzj = heldByOrders(book, unit.currency);
  f.netIncome = unit.netDeposits;
  f.totalTransfercash = unit.transfersIn;
  f.lastdaycash = unit.lastDayCash;
  f.lastdayFrozenCash = unit.lastDayFrozen;
  f.todayDeposit = unit.todayDeposits;
  f.todayWithdrawal = unit.todayWithdrawals;
  f.transfercash = unit.todayTransfers;
  f.wccash = margin + f.wtbzj;
  // With cash 1000, holdyk 50, frozen 100 and wccash 190, currentCash is 950, fycash 760 and
  // riskRate 0.2.
  f.currentCash = f.realcash + f.holdyk - f.frozencash;
  f.fycash = f.currentCash - f.wccash;
  f.riskRate = f.currentCash != 0 ? f.wccash / f.currentCash : 0;
  // Adding frozencash back undoes its subtraction in currentCash, so money frozen now does not
  // show as a loss.
  f.todayyk = f.currentCash - f.lastdaycash - f.todayDeposit + f.todayWithdrawal + f.frozencash - f.lastdayFrozenCash -
              f.transfercash;
  f.totalyk = f.currentCash - f.netIncome + f.frozencash - f.totalTransfercash;
  return f;
}

AssetFigures::Figures AssetFigures::wallet(const CustomerBook& book) const {
  Figures w;
  for (const BookUnit& u : book.units) {
    const Figures f = unit(book, u);
    const double rate = walletRate(u.currency);
    // Only amounts are summed here; riskRate is a ratio and is recomputed from the sums. An amount
    // added to Figures must join this list, or the wallet shows it as 0.
    for (double Figures::*field :
         {&Figures::realcash, &Figures::frozencash, &Figures::wtbzj, &Figures::netIncome, &Figures::totalTransfercash,
          &Figures::lastdaycash, &Figures::lastdayFrozenCash, &Figures::todayDeposit, &Figures::todayWithdrawal,
          &Figures::transfercash, &Figures::totalValue, &Figures::totalValuecy, &Figures::holdyk, &Figures::wccash,
          &Figures::currentCash, &Figures::fycash, &Figures::todayyk, &Figures::totalyk})
      w.*field += f.*field * rate;
  }
  w.riskRate = w.currentCash != 0 ? w.wccash / w.currentCash : 0;
  return w;
}
