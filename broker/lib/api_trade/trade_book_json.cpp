/*
 * Turns one customer's book into the JSON arrays the client's lists show: positions, asset units,
 * orders, deals, algorithmic orders and lending lines. The functions take the book as const and
 * build their rows afresh on each call, so an answer is a snapshot of the book at that moment.
 * Static facts of a security, such as its code, name and market, come from the security master by
 * stock id, while values and results come from AssetFigures and what open orders leave over comes
 * from OpenClaims. Orders and deals share one date and text filter and are walked from the back of
 * their lists.
 */
#include "api_trade/trade_book_json.h"

#include "api_trade/asset_figures.h"
#include "api_trade/open_claims.h"
#include "market/market_figures.h"
#include "market/tick_ladder.h"
#include "universe/security_master.h"

#include "services/bean/position/stock_position_info.h"
#include "services/bean/trade/unit_asset_info.h"

#include <QJsonObject>

#include <cmath>

namespace {

// Shared by the order, deal and creation times: whole seconds, with no time zone in the text.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The lookup's result is dereferenced at once, so a stock id kept in the book has to be one the
// master knows.
const UniverseRecord& securityOf(qint64 stockId) { return *SecurityMaster::instance().byId(stockId); }

QString currencyOf(const UniverseRecord& s) { return SecurityMaster::currencyOf(s.type); }

// An invalid date leaves its side of the range open: with only `from` set, a record of that day or
// any later one passes. The text is trimmed first, so blanks alone filter nothing, and it may
// match either the code or the name, in any letter case.
bool passes(const TradeBookJson::Filter& filter, const UniverseRecord& s, const QDate& date) {
  if (filter.from.isValid() && date < filter.from) return false;
  if (filter.to.isValid() && date > filter.to) return false;
  const QString needle = filter.codeOrName.trimmed();
  return needle.isEmpty() || s.code.contains(needle, Qt::CaseInsensitive) ||
         s.name.contains(needle, Qt::CaseInsensitive);
}

QString flagText(qint64 tradeFlag) { return tradeFlag == 1 ? QStringLiteral("买入") : QStringLiteral("卖出"); }

// The table is built once, on the first call. A status missing from it is shown as its raw code
// instead of as an empty text.
QString statusText(const QString& status) {
  static const QHash<QString, QString> texts = {
      {"1", QStringLiteral("未报")},     {"2", QStringLiteral("已报")}, {"3", QStringLiteral("部成")},
      {"4", QStringLiteral("已报待撤")}, {"5", QStringLiteral("废单")}, {"6", QStringLiteral("待报")},
      {"7", QStringLiteral("已成")},     {"8", QStringLiteral("已撤")}, {"9", QStringLiteral("部撤")}};
  return texts.value(status, status);
}

// Rounds to a whole percent: 1 of 8 is 12.5 and gives "13%", and 999 of 1000 already gives "100%",
// so the text is no test of completion. A `whole` of zero gives "0%" and avoids the division.
QString percentOf(qint64 part, qint64 whole) {
  return QString::number(whole > 0 ? qRound(100.0 * double(part) / double(whole)) : 0) + u'%';
}

// Code, name, currency and market are read from the master, since the order itself stores only the
// stock id. A closing order can be told from a limit order here by "typeStr" alone, because "type"
// is the same for both.
QJsonObject orderJson(qint64 uid, const BookOrder& o) {
  const UniverseRecord& s = securityOf(o.stockId);
  return QJsonObject{
      {"userId", uid},
      {"orderNo", o.orderNo},
      {"contractNo", s.code},
      {"tradeFlag", o.tradeFlag},
      {"tradeFlagStr", flagText(o.tradeFlag)},
      {"priceType", o.priceType},
      {"orderPrice", o.price},
      {"avgPrice", o.avgPrice},
      {"orderAmount", o.amount},
      {"dealAmount", o.dealt},
      {"orderDate", o.created.toString(kTimeFormat)},
      {"contractName", s.name},
      {"currency", currencyOf(s)},
      {"status", o.status},
      {"statusStr", statusText(o.status)},
      {"type", 1},
      {"typeStr", o.orderType == 9 ? QStringLiteral("平仓单") : QStringLiteral("限价单")},
      {"marketType", s.type},
      {"stockId", s.id},
      {"marketCode", s.marketNo},
      {"innerCode", s.innerCode},
      {"dModifyTime", o.modified.toString(kTimeFormat)},
      {"businessType", 3},
      {"name", ""},
  };
}

}  // namespace

namespace TradeBookJson {

QJsonArray positions(const CustomerBook& book, const AssetFigures& figures) {
  QJsonArray out;
  for (const BookPosition& held : book.positions) {
    const UniverseRecord& s = securityOf(held.stockId);
    const AssetFigures::Held figured = figures.held(held, s);
    StockPositionInfo p;
    p.no = held.no;
    p.contractNo = s.code;
    p.contractName = s.name;
    p.openType = held.openType;
    p.openTypeStr = held.openType == 1 ? QStringLiteral("买入") : QStringLiteral("卖出");
    p.currentPrice = figured.price;
    // `num` is the plain count without a side, unlike `holdCount` below: a short of 500 shares
    // gives 500 here and -500 there.
    p.num = double(held.count);
    p.currency = currencyOf(s);
    p.avgPrice = held.avgPrice;
    // A short's counts are negative, as the client's figures and its close expect.
    p.holdCount = held.signedCount();
    p.holdYk = figured.result;
    // What no open order of it claims yet: all a close may take.
    const OpenClaims claims(book, held.stockId);
    // A long is closed by a sale (flag 2) and a short by a buy (flag 1), so the claims are asked
    // for the opposite side. The short's answer is negated to match `holdCount`: a short of 500
    // with 300 still closable is listed as -500 held and -300 available.
    p.availableCount = held.openType == 1 ? claims.closable(2) : -claims.closable(1);
    p.marketCode = s.marketNo;
    p.totalValue = figured.value;
    p.stockId = s.id;
    p.type = s.type;
    p.innerCode = s.innerCode;
    p.hkdTotalValue = p.totalValue;
    p.stockType = held.stockType;
    p.marginRate = figured.marginRate;
    p.lastprice = held.lastClose;
    p.todaybuyvalue = held.todayBuyValue;
    QJsonObject json = p.toJson().toJsonObject();
    // Added to the finished object, so it has to come after the conversion of `p`. With
    // `lastprice` and `todaybuyvalue` it gives today's result: 100 shares at the open with a last
    // close of 10, then 20 bought at 11 and a price of 12, make 1440 - 1000 - 220 = 220.
    json.insert(QStringLiteral("beginCount"), held.beginCount);
    out.append(json);
  }
  return out;
}

QJsonArray units(const CustomerBook& book, const AssetFigures& figures) {
  QJsonArray out;
  // The wallet and the trading units go through this one writer, so their records have the same
  // fields. Whatever is not set below keeps the value `fromEmpty` gave it.
  const auto record = [&](qint64 unitId, const QString& currency, const AssetFigures::Figures& f) {
    UnitAssetInfo u = UnitAssetInfo::fromEmpty(currency);
    u.unitid = unitId;
    u.accountno = book.accountNo;
    u.currentCash = f.currentCash;
    u.wccash = f.wccash;
    u.fycash = f.fycash;
    u.netIncome = f.netIncome;
    u.totalValue = f.totalValue;
    u.totalValuecy = f.totalValuecy;
    u.riskRate = f.riskRate;
    u.totalyk = f.totalyk;
    u.holdyk = f.holdyk;
    u.todayyk = f.todayyk;
    u.realcash = f.realcash;
    u.lastdaycash = f.lastdaycash;
    u.todayDeposit = f.todayDeposit;
    u.todayWithdrawal = f.todayWithdrawal;
    u.wtbzj = f.wtbzj;
    u.frozencash = f.frozencash;
    u.levelnum = 2;
    u.lastdayFrozenCash = f.lastdayFrozenCash;
    u.totalTransfercash = f.totalTransfercash;
    u.transfercash = f.transfercash;
    out.append(u.toJson().toJsonObject());
  };
  // The book stores no wallet record, so its figures are worked out from the whole book. It is
  // written before the loop and without a condition, so a book with no units still answers one
  // record.
  record(0, QStringLiteral("HKD"), figures.wallet(book));
  for (const BookUnit& unit : book.units) record(unit.unitId, unit.currency, figures.unit(book, unit));
  return out;
}

QJsonArray orders(qint64 uid, const CustomerBook& book, qint64 type, bool withCancelled, std::optional<qint64> algoId,
                  const Filter& filter, const QDate& today) {
  QJsonArray out;
  for (auto it = book.orders.crbegin(); it != book.orders.crend(); ++it) {  // newest first
    const BookOrder& o = *it;
    // `o.algoId` holds the algorithmic order's `uid()`, not its `id`: the stock orders of
    // algorithmic order 7 are found with 600007.
    if (algoId && o.algoId != *algoId) continue;
    // Drops only orders that are both from another day and finished: yesterday's part filled "3"
    // stays, yesterday's filled "7" goes. `today` comes from the caller, so the list follows the
    // caller's idea of the day. Any other `type` skips this test.
    if (type == 1 && o.created.date() != today && !o.isOpen()) continue;
    // A part filled order whose rest was cancelled ("9") counts as cancelled here, although it has
    // deals, which `deals` still lists.
    if (!withCancelled && (o.status == QLatin1String("8") || o.status == QLatin1String("9"))) continue;
    // Filters by the day the order was created, so a `from` of today also hides an older order
    // that the test above kept for being open.
    if (!passes(filter, securityOf(o.stockId), o.created.date())) continue;
    out.append(orderJson(uid, o));
  }
  return out;
}

QJsonArray deals(const CustomerBook& book, const Filter& filter) {
  QJsonArray out;
  // Nothing is sorted here: newest first holds as long as deals are appended to the book in time
  // order. The same goes for `orders` and `dealSummary`.
  for (auto it = book.deals.crbegin(); it != book.deals.crend(); ++it) {
    const BookDeal& d = *it;
    const UniverseRecord& s = securityOf(d.stockId);
    if (!passes(filter, s, d.time.date())) continue;
    out.append(QJsonObject{{"dealNo", d.dealNo},
                           {"contractNo", s.code},
                           {"tradeFlag", d.tradeFlag},
                           {"tradeFlagStr", flagText(d.tradeFlag)},
                           {"tradeNums", d.quantity},
                           {"sxf", d.fee},
                           {"tradePrice", d.price},
                           {"yk", d.profit},
                           {"tradeTime", d.time.toString(kTimeFormat)},
                           {"contractName", s.name},
                           {"currency", currencyOf(s)},
                           {"marketCode", s.marketNo},
                           {"marketType", s.type},
                           {"stockId", s.id},
                           {"innerCode", s.innerCode},
                           {"name", ""}});
  }
  return out;
}

// Writes one row per deal and does not group them: two deals in one security on one day give two
// rows. "money" is price times quantity before the fee, so 200 shares at 12.5 give 2500.
QJsonArray dealSummary(const CustomerBook& book, const Filter& filter) {
  QJsonArray out;
  for (auto it = book.deals.crbegin(); it != book.deals.crend(); ++it) {
    const BookDeal& d = *it;
    const UniverseRecord& s = securityOf(d.stockId);
    if (!passes(filter, s, d.time.date())) continue;
    out.append(QJsonObject{{"cny", currencyOf(s)},
                           {"code", s.code},
                           {"commodityid", s.id},
                           {"marketCode", s.marketNo},
                           {"date", d.time.toString(QStringLiteral("yyyy-MM-dd"))},
                           {"money", d.price * double(d.quantity)},
                           {"name", s.name},
                           {"num", d.quantity},
                           {"price", d.price},
                           {"tradeType", d.tradeFlag},
                           {"tradeTypeName", flagText(d.tradeFlag)},
                           {"yk", MarketFigures::number(d.profit)},
                           {"innerCode", s.innerCode}});
  }
  return out;
}

QJsonArray algos(const CustomerBook& book, std::optional<qint64> type) {
  QJsonArray out;
  for (const BookAlgo& a : book.algos) {
    if (type && a.type != *type) continue;
    // A running order's progress comes from its stock orders; the seeded ones keep theirs.
    QString ordered = QStringLiteral("50%");
    QString filled = QStringLiteral("20%");
    QString mark;
    const UniverseRecord& s = securityOf(a.stockId);
    if (a.runs) {
      const CustomerBook::AlgoProgress progress = book.progressOf(a);
      // Both shares are taken of the full quantity, not of each other: of 1000 shares with 500
      // ordered and 300 filled, the row shows "50%" and "30%".
      ordered = percentOf(progress.ordered, a.quantity);
      filled = percentOf(progress.filled, a.quantity);
      // The remark carries the fill's average price (short: the detail shows it on one line).
      if (progress.filled > 0) {
        // One decimal more than the security's prices have, because an average of several fills
        // can fall between two ticks. With 2 price decimals the scale is 1000, and an average of
        // 10.12345 is shown as 10.123.
        const int decimals = TickLadder::decimals(s) + 1;
        const double scale = std::pow(10.0, decimals);
        mark = QStringLiteral("成交均价%1")
                   .arg(QString::number(std::round(progress.avgPrice * scale) / scale, 'f', decimals));
      }
    }
    // An order without a status is listed with null, as the server does.
    const QJsonValue status = a.status.isEmpty() ? QJsonValue() : QJsonValue(a.status);
    // Both arms of the id and uid choices are wrapped in QJsonValue so that the row can carry a
    // JSON null. The "uid" sent here is what `orders` expects back as its `algoId`. Price and
    // quantity go out as text, unlike in the order list.
    out.append(QJsonObject{{"id", a.idKnown ? QJsonValue(a.id) : QJsonValue()},
                           {"uid", a.uidKnown ? QJsonValue(a.uid()) : QJsonValue()},
                           {"algoName", a.name},
                           {"name", s.name},
                           {"code", s.code},
                           {"innerCode", s.innerCode},
                           {"price", QString::number(a.price, 'f', 3)},
                           {"num", QString::number(a.quantity)},
                           {"tradeType", a.tradeType},
                           {"tradeTypeName", a.tradeType == 1 ? QStringLiteral("买") : QStringLiteral("卖")},
                           {"startTime", a.start.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
                           {"endTime", a.end.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
                           {"weiTuoRate", ordered},
                           {"cengJiaoRate", filled},
                           {"status", status},
                           {"statusName", a.statusName},
                           {"priceTypeName", a.priceType == 2 ? QStringLiteral("市价") : QStringLiteral("限价")},
                           {"createTime", a.created.toString(kTimeFormat)},
                           {"mark", mark},
                           {"trigger_condition", a.triggerCondition},
                           {"trigger_price", a.triggerPrice}});
  }
  return out;
}

QJsonArray lendingPool(const CustomerBook& book) {
  QJsonArray out;
  for (const LendingLine& line : book.lending) {
    const UniverseRecord& s = securityOf(line.stockId);
    // "availableCredit" is worked out from the line's open claims at each call, not copied from
    // `line.available`. It has to stay the same rest that TradeBook compares when it decides to
    // push a lending change, or the client would reload at the wrong moments.
    QJsonObject row{{"stockname", s.name},
                    {"stockcode", s.code},
                    {"stockid", s.id},
                    {"currency", currencyOf(s)},
                    {"totalCredit", line.totalCredit},
                    {"availableCredit", OpenClaims(book, line.stockId).lineRest()},
                    {"startdate", line.start.toString(Qt::ISODate)},
                    {"enddate", line.end.toString(Qt::ISODate)},
                    {"marketcode", s.marketNo},
                    {"innercode", s.innerCode}};
    // The key is taken out altogether, where an unknown id of an algorithmic order is sent as
    // null.
    if (!line.marketCodeKnown) row.remove(QStringLiteral("marketcode"));
    out.append(row);
  }
  return out;
}

}  // namespace TradeBookJson
