// The buy form and the broker's buying check work the buyable quantity out
// alike. Along a stretch of each market's price ladder, for wallets of
// several sizes, the quantity the form shows passes every check of the
// broker and one hand more is refused for want of money. Each side takes its
// rules, its price decimals and its buy rate as it does in use: the form from
// the rules record and the rate list the broker serves, the broker from its
// own tables. The unit cost's two roundings (the price to the form's
// decimals, then price × rate) put the form's figure a share or a hand away
// from the exact cost's at many US and A-share prices.
#include "api_account/reference_data.h"
#include "api_trade/trading_rules.h"
#include "pages/main/calculation_fund.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_figures.h"
#include "services/bean/common/rate_info.h"
#include "services/bean/market/stock_info.h"
#include "services/bean/trade/min_change_info.h"
#include "trade/order_checks.h"
#include "universe/security_master.h"
#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"

#include <gtest/gtest.h>
#include <QJsonArray>

#include <functional>

namespace {

const UniverseRecord* firstStockWhere(const std::function<bool(const UniverseRecord&)>& wanted) {
  for (const UniverseRecord& s : SecurityMaster::instance().all())
    if (s.kind == UniverseRecord::Kind::Stock && wanted(s)) return &s;
  return nullptr;
}

// The rate list as the client files it: the first rate of a name.
calculation_fund::RateTable ratesAsTheClientFilesThem() {
  calculation_fund::RateTable table;
  for (const QJsonValue& entry : ReferenceData::rates())
    if (const std::optional<RateInfo> rate = RateInfo::fromJson(entry.toObject())) table.putIfAbsent(rate->name, *rate);
  return table;
}

// The ladder's next price: the step of the entry above a bound where two meet.
double nextOnLadder(const MinChangeInfo& rules, double price) {
  return QDUtils::doubleToDouble(price + rules.tick(price + 1e-7).value_or(0.01), 4);
}

bool isOrdinaryAShare(const UniverseRecord& s) { return s.type == 3 && !TradingRules::isStarBoard(s); }

}  // namespace

TEST(BuyableQuantityAgreementTest, TheShownQuantityPassesAndOneHandMoreLacksMoneyAtEveryPrice) {
  struct Market {
    const char* name;
    const UniverseRecord* security;
    double from;  // the stretch's first price; a shown quantity there stays within the limits
  };
  const Market markets[] = {
      {"Hong Kong", firstStockWhere([](const UniverseRecord& s) { return s.type == 1; }), 20},
      {"A share", firstStockWhere([](const UniverseRecord& s) { return isOrdinaryAShare(s) && s.stockType != 6; }), 5},
      {"A share of three decimals", firstStockWhere([](const UniverseRecord& s) {
         return isOrdinaryAShare(s) && !s.stockTypeNull && s.stockType == 6;
       }),
       5},
      {"US", firstStockWhere([](const UniverseRecord& s) { return s.type == 2; }), 5},
  };
  const calculation_fund::RateTable rates = ratesAsTheClientFilesThem();
  const TradingRules tradingRules;
  const double wallets[] = {200000, 819942.37, 862140.05};
  for (const Market& m : markets) {
    SCOPED_TRACE(m.name);
    ASSERT_NE(m.security, nullptr);
    const UniverseRecord& s = *m.security;
    const QJsonObject ruleRecord = tradingRules.rulesOf(s, 0);
    const std::optional<MinChangeInfo> rules = MinChangeInfo::fromJson(ruleRecord);
    ASSERT_TRUE(rules);
    StockInfo record;
    record.type = s.type;
    if (!s.stockTypeNull) record.stockType = s.stockType;
    const int decimals = record.priceDecimals();
    const QString from = TradeFormFigures::rateCurrency(s.type);
    const double rate = from.isEmpty() ? 1 : calculation_fund::getOptionRate(rates, from, QStringLiteral("BUY"));

    OrderChecks::Context context;
    context.rules = ruleRecord;
    context.unitMatches = true;
    context.tradable = true;
    context.rateToHkd = TradingRules::rateToHkd(s);
    context.priceDecimals = TradingRules::formDecimalsOf(s);
    // Prices where the exact cost would have judged the shown quantity or one hand more otherwise.
    int bitten = 0;
    bool agreed = true;
    for (double price = m.from; agreed && price < m.from * 4; price = nextOnLadder(*rules, price)) {
      const QString priceText = DecimalText::fixed(price, decimals);
      const double sent = QDUtils::stringToDouble(priceText, decimals).value_or(0);
      for (double wallet : wallets) {
        context.walletAvailable = wallet;
        const qint64 shown = TradeFormFigures::canBuyCount(wallet, rate, *rules, priceText, decimals);
        const std::optional<OrderChecks::Refusal> accepted = OrderChecks::limitOrder({1, shown, sent}, context);
        const std::optional<OrderChecks::Refusal> more =
            OrderChecks::limitOrder({1, shown + rules->handsnum, sent}, context);
        agreed = shown > 0 && !accepted && more && more->errorCode == OrderChecks::kNoFunds;
        if (!agreed) {
          ADD_FAILURE() << shown << " at " << priceText.toStdString() << " of " << wallet << ": "
                        << (accepted ? accepted->errorMsg : QStringLiteral("accepted")).toStdString()
                        << "; a hand more: " << (more ? more->errorMsg : QStringLiteral("accepted")).toStdString();
          break;
        }
        const double exact = sent * rate * rules->marginRate;
        bitten += double(shown) * exact > wallet || double(shown + rules->handsnum) * exact <= wallet ? 1 : 0;
      }
    }
    if (s.type != 1) {
      EXPECT_GT(bitten, 0) << "the stretch has no price where the roundings change the quantity";
    }
  }
}
