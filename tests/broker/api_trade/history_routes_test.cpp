/*
 * Queries deals, summaries and order records of past days, and exports the summary as a file,
 * checking one route's answer against another's. The JSON replies go through the client's own
 * reader classes, except where a missing key matters and the raw rows are read. The export is a
 * GET with its parameters in the query string, so it is built by hand and dispatched straight to
 * the routes. Dates are fixed days in late 2026, and the last test moves the broker's clock to get
 * an order from an earlier day.
 */
#include "broker/broker_rest_fixture.h"

#include "api_trade/history_archive.h"
#include "api_trade/history_export_log.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "services/bean/trade/resp_stock_order_deal_hz_list.h"
#include "services/bean/trade/resp_stock_order_deal_list.h"
#include "services/bean/trade/resp_stock_order_list.h"
#include "universe/security_master.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>

namespace {

const QString kHistoryDeals = QStringLiteral("FinanceAppAPI/stock/queryStockDeal");
const QString kHistorySummary = QStringLiteral("FinanceAppAPI/trade/getTradeTotal");
// One route serves two lists: type 2 with a date range gives the order records, type 1 with null
// dates gives the open orders.
const QString kHistoryOrders = QStringLiteral("FinanceAppAPI/stock/queryStockOrder");
const QString kExportSummary = QStringLiteral("FinanceAppAPI/trade/exportCengjiao");

}  // namespace

class HistoryRoutesTest : public BrokerRestFixture {
 protected:
  QJsonObject dealReply(const QString& from, const QString& to, const QString& text = {}) {
    return call(kHistoryDeals, {{"startDate", from}, {"endDate", to}, {"codeOrname", text}});
  }
  // The same range travels under other keys on each route: startTime and endTime here, startDate
  // and endDate for deals, dateStart and dateEnd for the export.
  QJsonObject summaryReply(const QString& from, const QString& to, const QString& text = {}) {
    return call(kHistorySummary, {{"startTime", from}, {"endTime", to}, {"codeOrname", text}});
  }
  QJsonObject orderReply(const QString& from, const QString& to) {
    return call(kHistoryOrders, {{"cancel", 1},
                                 {"type", 2},
                                 {"startDate", from},
                                 {"endDate", to},
                                 {"codeOrname", ""},
                                 {"algoId", OrderedJsonValue()}});
  }
  // A signed GET of `path` with the query items in this order.
  HttpResponse exportGet(const QString& path, const QList<QPair<QString, QString>>& items) {
    // The helper's request is turned into a GET: the body is cleared because the parameters travel
    // in the query string instead.
    HttpRequest r = request(path, {});
    r.method = "GET";
    r.body.clear();
    // Key and value are encoded separately, so the "=" and "&" added here stay the only
    // separators; a value "A&B" goes out as A%26B. A list of pairs keeps the order, which the
    // export log is later compared with.
    QStringList pairs;
    for (const auto& [k, v] : items)
      pairs << QString::fromLatin1(QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(v));
    r.query = pairs.join(u'&');
    return broker().routes().dispatch(r);
  }
  // The position of the items matters: the refusal test replaces the value at index 3, which must
  // stay "userid". The user appears in three places, "userid", "token" and "uid".
  QList<QPair<QString, QString>> exportItems(const QString& from, const QString& to, const QString& text,
                                             const QString& token = tokenOf(42)) {
    return {{"dateStart", from}, {"dateEnd", to},    {"codeOrName", text}, {"userid", "42"},
            {"marketNo", "1"},   {"versionNo", "1"}, {"token", token},     {"uid", "42"}};
  }
};

TEST_F(HistoryRoutesTest, ThirtyDaysHoldMoreThanAThousandDealsTheClientReads) {
  const QJsonObject reply = dealReply("2026-11-15", "2026-12-15");
  const auto deals = RespStockOrderDealList::fromJson(reply);
  ASSERT_TRUE(deals);
  EXPECT_GT(deals->data.size(), 1000);
  QSet<QString> markets;
  // Each flag turns true once any deal shows its case, so the checks after the loop ask for at
  // least one of each and not for a fixed number.
  bool typeSix = false, gain = false, loss = false, even = false;
  for (const StockOrderDealInfo& d : deals->data) {
    markets << d.marketCode;
    typeSix = typeSix || d.stockId == HistoryArchive::typeSixSecurity().id;
    gain = gain || d.yk > 0;
    loss = loss || d.yk < 0;
    even = even || d.yk == 0;
    // The first ten characters are the date as yyyy-MM-dd, where comparing text gives the same
    // order as comparing days.
    EXPECT_GE(d.tradeTime.left(10), "2026-11-15");
    EXPECT_LE(d.tradeTime.left(10), "2026-12-15");
  }
  EXPECT_TRUE(markets.contains("101") && markets.contains("103") && markets.contains("106"));
  EXPECT_TRUE(typeSix && gain && loss && even);
  // Newest first.
  EXPECT_GE(deals->data.first().tradeTime, deals->data.last().tradeTime);
}

TEST_F(HistoryRoutesTest, ListsFilterByCodeOrNameAndInclusiveDates) {
  const UniverseRecord& hk = *SecurityMaster::instance().byInnerCode("00700_XHKG");
  // "0070" is only part of the code 00700, so this also shows that a fragment is enough to match.
  const auto byCode = RespStockOrderDealList::fromJson(dealReply("2026-11-01", "2026-12-15", "0070"));
  const auto byName = RespStockOrderDealList::fromJson(dealReply("2026-11-01", "2026-12-15", hk.name));
  ASSERT_TRUE(byCode && byName);
  ASSERT_FALSE(byCode->data.isEmpty());
  // Equal sizes mean that the fragment and the full name pick equally many deals; seeding deals in
  // another security whose code contains "0070" would break this.
  EXPECT_EQ(byCode->data.size(), byName->data.size());
  for (const StockOrderDealInfo& d : byCode->data) EXPECT_TRUE(d.contractNo.contains("0070"));

  // The same day as start and end must still give that day's deals, which holds only if both ends
  // are inclusive.
  const auto oneDay = RespStockOrderDealList::fromJson(dealReply("2026-12-14", "2026-12-14"));
  ASSERT_TRUE(oneDay);
  // Without this, an empty list would let the loop below pass without checking a single deal.
  ASSERT_FALSE(oneDay->data.isEmpty());
  for (const StockOrderDealInfo& d : oneDay->data) EXPECT_EQ(d.tradeTime.left(10), "2026-12-14");
  EXPECT_TRUE(RespStockOrderDealList::fromJson(dealReply("2026-12-14", "2026-12-14", "没有这种股票"))->data.isEmpty());
}

TEST_F(HistoryRoutesTest, SummaryRowsTotalTheDealsAndSomeLackAmountOrResult) {
  const QJsonObject reply = summaryReply("2026-11-15", "2026-12-15");
  const auto summary = RespStockOrderDealHZList::fromJson(reply);
  ASSERT_TRUE(summary);
  ASSERT_GT(summary->data.size(), 20);
  // Read from the raw JSON, since it is the absence of the key that counts here, not a value of 0.
  const QJsonArray rows = reply["data"].toArray();
  bool noMoney = false, noResult = false;
  for (const QJsonValue& row : rows) {
    noMoney = noMoney || !row.toObject().contains("money");
    noResult = noResult || !row.toObject().contains("yk");
  }
  EXPECT_TRUE(noMoney && noResult);

  // One day's rows add up to that day's deals.
  const auto deals = RespStockOrderDealList::fromJson(dealReply("2026-12-14", "2026-12-14"));
  const auto day = RespStockOrderDealHZList::fromJson(summaryReply("2026-12-14", "2026-12-14"));
  ASSERT_TRUE(deals && day);
  // Buys and sells are added alike, with no sign for direction, on both sides. The summary's count
  // is converted to a number first; one that did not convert would add 0 and the two sums would
  // differ.
  qint64 dealt = 0, totalled = 0;
  for (const StockOrderDealInfo& d : deals->data) dealt += d.tradeNums;
  for (const StockOrderDealHZInfo& r : day->data) totalled += r.num.toLongLong();
  EXPECT_EQ(totalled, dealt);
}

TEST_F(HistoryRoutesTest, OrderRecordsHoldTheArchiveWithAndWithoutAveragePrices) {
  const auto all = RespStockOrderList::fromJson(orderReply("2026-11-01", "2026-12-15"));
  ASSERT_TRUE(all);
  // A lower bound, so that orders in the range from outside the archive do not break the test.
  EXPECT_GE(all->data.size(), HistoryArchive::kOrders);
  bool unfilled = false, filled = false;
  for (const EntrustInfo& o : all->data) {
    unfilled = unfilled || o.avgPrice == 0;
    filled = filled || o.avgPrice > 0;
  }
  EXPECT_TRUE(unfilled && filled);
  // Other customers have no archive.
  const QJsonObject other = call(kHistoryOrders,
                                 {{"cancel", 1},
                                  {"type", 2},
                                  {"startDate", "2026-11-01"},
                                  {"endDate", "2026-12-15"},
                                  {"codeOrname", ""},
                                  {"algoId", OrderedJsonValue()}},
                                 47);
  // The bound leaves room for a few orders of that customer's own while still ruling out the
  // archive.
  EXPECT_LT(other["data"].toArray().size(), 10);
}

TEST_F(HistoryRoutesTest, ExportAnswersTheSameRowsAsACsvFile) {
  const HttpResponse file = exportGet(kExportSummary, exportItems("2026-12-01", "2026-12-10", "00700"));
  ASSERT_EQ(file.status, 200);
  const HttpHeaders expected{{"Content-Type", "text/csv; charset=utf-8"},
                             {"Content-Disposition", "attachment; filename=\"deal-summary.csv\""}};
  EXPECT_EQ(file.headers, expected);
  ASSERT_TRUE(file.body.startsWith("\xEF\xBB\xBF"));
  // The byte order mark takes three bytes and is cut off before decoding, or it would stick to the
  // first column title. Empty parts are skipped because the closing line break would otherwise
  // count as one more line.
  const QStringList lines = QString::fromUtf8(file.body.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(lines.first(), "名称,代码,币种,方向,成交均价,成交数量,成交金额,盈亏,成交日期");
  const auto rows = RespStockOrderDealHZList::fromJson(summaryReply("2026-12-01", "2026-12-10", "00700"));
  ASSERT_TRUE(rows);
  ASSERT_FALSE(rows->data.isEmpty());
  // One line per summary row plus the header line.
  EXPECT_EQ(lines.size(), rows->data.size() + 1);
  // The code and the date are text to a spreadsheet: 00700 keeps its zeros.
  EXPECT_TRUE(lines[1].contains(QStringLiteral(R"c(,"=""00700""",)c"))) << lines[1].toStdString();

  const QList<HistoryExportLog::Query>& log = HistoryExportLog::of(broker()).queries;
  // One entry, although the summary was also queried above: that route does not write to this log.
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log[0].path, kExportSummary);
  EXPECT_EQ(log[0].items, exportItems("2026-12-01", "2026-12-10", "00700"));
}

TEST_F(HistoryRoutesTest, ExportRefusesForeignTokensAndBackwardRanges) {
  struct Case {
    const char* what;
    QList<QPair<QString, QString>> items;
  };
  QList<QPair<QString, QString>> otherUser = exportItems("2026-12-01", "2026-12-10", "");
  otherUser[3].second = "47";  // "userid" names someone else
  const Case cases[] = {
      {"unknown token", exportItems("2026-12-01", "2026-12-10", "", "made-up")},
      {"token of another user", exportItems("2026-12-01", "2026-12-10", "", tokenOf(47))},
      {"userid of another user", otherUser},
      {"backward range", exportItems("2026-12-10", "2026-12-01", "")},
      {"no date", exportItems("", "2026-12-01", "")},
  };
  // Customer 47 gets a session so that its token is a known one. The second case is then refused
  // because the token belongs to someone else, not because nobody holds it.
  core().openSession(tokenOf(47), 47);
  for (const Case& c : cases) {
    const HttpResponse reply = exportGet(kExportSummary, c.items);
    const QJsonObject body = QJsonDocument::fromJson(reply.body).object();
    EXPECT_NE(body["code"].toString(), "0") << c.what;
    // This check also catches a file sent by mistake: CSV does not parse as JSON, so both fields
    // would read as empty text, which passes the code check but not this one.
    EXPECT_FALSE(body["msg"].toString().isEmpty()) << c.what;
  }
}

// An order still open at a day's end meets the market the next day: the
// open-orders list (today's orders) keeps showing it, the only place the
// customer sees and cancels it, while finished orders of earlier days leave.
TEST_F(HistoryRoutesTest, TheOpenOrdersListKeepsOrdersStillOpenFromEarlierDays) {
  constexpr qint64 kTrader = 47;
  TradeBook& book = TradeBook::of(broker());
  BookOrder order;
  // For customer 47 this gives unit 4701.
  order.unitId = kTrader * 100 + 1;
  order.stockId = TradeSeed::heldHongKong().id;
  order.amount = 400;
  order.price = 1;
  const qint64 open = book.addOrder(kTrader, order);
  const qint64 cancelled = book.addOrder(kTrader, order);
  // Cancelled before the clock moves, so that by the next day it is a finished order of an earlier
  // day, while its twin is still open.
  ASSERT_TRUE(book.cancel(kTrader, cancelled));
  setNow(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  // Added after the clock moved, so it is the one order placed on the new day.
  const qint64 today = book.addOrder(kTrader, order);

  const auto listed = RespStockOrderList::fromJson(call(kHistoryOrders,
                                                        {{"cancel", 1},
                                                         {"type", 1},
                                                         {"startDate", OrderedJsonValue()},
                                                         {"endDate", OrderedJsonValue()},
                                                         {"codeOrname", OrderedJsonValue()},
                                                         {"algoId", OrderedJsonValue()}},
                                                        kTrader));
  ASSERT_TRUE(listed);
  QList<qint64> numbers;
  for (const EntrustInfo& o : listed->data) numbers << o.orderNo;
  // The comparison is exact: today's order comes first, yesterday's open one follows, and nothing
  // else may be listed.
  EXPECT_EQ(numbers, (QList<qint64>{today, open})) << "cancelled yesterday: #" << cancelled;
}
