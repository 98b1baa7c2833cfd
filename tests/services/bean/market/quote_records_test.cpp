/*
 * Checks the market requests, the quote and watchlist replies, and how quotes are copied into
 * StockInfo. Requests are compared as exact text. Replies are read strictly, but the rules differ
 * by type: some need an integer code, others take text, and which keys may be missing varies too.
 * At the end a StockInfo takes its quote from one of two sources, a parsed TickInfo through
 * copySnapshot or a YsHqInfo through copyLive, and they treat the last quantity differently.
 */
#include "services/bean/market/req_add_optional.h"
#include "services/bean/market/req_delete_optional.h"
#include "services/bean/market/req_is_optional.h"
#include "services/bean/market/req_stock_k_line.h"
#include "services/bean/market/req_stock_market_index.h"
#include "services/bean/market/req_stock_minute.h"
#include "services/bean/market/req_stock_search.h"
#include "services/bean/market/req_stock_tick.h"
#include "services/bean/market/req_trade_time.h"
#include "services/bean/market/resp_optional_list.h"
#include "services/bean/market/resp_stock_k_line.h"
#include "services/bean/market/resp_stock_market_index.h"
#include "services/bean/market/resp_stock_minute.h"
#include "services/bean/market/resp_stock_search.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/market/resp_sub_stock_market.h"
#include "services/bean/market/stock_info.h"
#include "services/bean/socket/ys_hq_info.h"

#include <QJsonDocument>

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace {}  // namespace

TEST(MarketRequests, WriteTheirKeysInOrderWithTheConstants) {
  // Keys that appear in the text but not in the braces are constants of the request, such as
  // isDelay 1, or type 3 and trs 0 in the search. The index request consists of nothing else. The
  // contract list of the tick request keeps its trailing comma.
  const struct {
    OrderedJsonMap map;
    const char* json;
  } cases[] = {
      {ReqStockMarketIndex{}.toJson(), R"({"isDelay":1,"marketType":3})"},
      {ReqStockTick{5, "00700_XHKG,00005_XHKG,"}.toJson(),
       R"({"businType":5,"contractNo":"00700_XHKG,00005_XHKG,","tickType":1,"isDelay":1})"},
      {ReqStockSearch{"腾"}.toJson(), R"({"name":"腾","type":3,"trs":0})"},
      {ReqStockKLine{2, "600000_XSHG", 24, 700}.toJson(),
       R"({"businType":2,"contractNo":"600000_XSHG","klineType":24,"limit":700,"isDelay":1})"},
      {ReqStockMinute{6, "APEX_XNAS"}.toJson(), R"({"businType":6,"contractNo":"APEX_XNAS","isDelay":1})"},
      {ReqTradeTime{3, "1005"}.toJson(), R"({"type":3,"id":"1005"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.map.toJson().toStdString(), c.json);
}

TEST(MarketRequests, TheThreeWatchlistBodiesAreIdentical) {
  // The id is text because 2^53 + 1 does not fit a double; as text it reaches the body digit for
  // digit. All three requests are built from this one base, so they cannot drift apart unnoticed.
  const ReqOptional base{3, "9007199254740993"};
  const QByteArray expected = R"({"types":3,"id":"9007199254740993"})";
  EXPECT_EQ(ReqAddOptional{base}.toJson().toJson(), expected);
  EXPECT_EQ(ReqIsOptional{base}.toJson().toJson(), expected);
  EXPECT_EQ(ReqDeleteOptional{base}.toJson().toJson(), expected);
}

TEST(RespStockMarketIndex, CodeMustBeAnIntegerAndMissingListsAreEmpty) {
  // Fails on the text code alone, as {} is acceptable data. The next text has a proper code but no
  // data, and that key is required.
  EXPECT_FALSE(RespStockMarketIndex::fromJson(jsonObject(R"({"code":"0","msg":"","data":{}})")));
  EXPECT_FALSE(RespStockMarketIndex::fromJson(jsonObject(R"({"code":0,"msg":""})")));
  const auto reply = RespStockMarketIndex::fromJson(jsonObject(
      R"({"code":0,"msg":"ok","data":{"indexInfos":[{"code":"000001_XSHG","lastPrice":3021,"changeValue":-1.5,"changeRate":-0.05}]}})"));
  ASSERT_TRUE(reply);
  // Only indexInfos was sent, yet all five lists are written, the absent ones as []. The missing
  // topStock is written as null and so is optional in an entry.
  EXPECT_EQ(reply->toJson().toJson().toStdString(),
            R"({"code":0,"msg":"ok","data":{"indexInfos":[{"code":"000001_XSHG","lastPrice":3021,"changeValue":-1.5,)"
            R"("changeRate":-0.05,"topStock":null}],"topInfos":[],"mainplate":[],"mainPlate":[],"hotPlate":[]}})");
}

// The two keys differ only in the case of one letter but hold different things: mainplate has
// plates with their stockInfos, mainPlate has plain index entries. Keys must be matched with their
// case, or one would be read as the other.
TEST(RespStockMarketIndex, MainplateAndMainPlateAreDifferentKeysAndPlateMembersAreIndexEntries) {
  const auto reply = RespStockMarketIndex::fromJson(jsonObject(
      R"({"code":0,"msg":"","data":{)"
      R"("mainplate":[{"id":1,"code":"BK1","name":"p","count":1,"stockInfos":[{"code":"A","lastPrice":1,"changeValue":0,"changeRate":0,"topStock":"B"}]}],)"
      R"("mainPlate":[{"code":"BK2","lastPrice":2,"changeValue":0,"changeRate":0}]}})"));
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->data.mainplate.size(), 1);
  EXPECT_EQ(reply->data.mainplate[0].stockInfos[0].topStock, "B");
  ASSERT_EQ(reply->data.mainPlate.size(), 1);
  EXPECT_EQ(reply->data.mainPlate[0].code, "BK2");
  // A plate under the index-entry key does not parse.
  EXPECT_FALSE(RespStockMarketIndex::fromJson(jsonObject(
      R"({"code":0,"msg":"","data":{"mainPlate":[{"id":1,"code":"BK1","name":"p","count":1,"stockInfos":[]}]}})")));
}

TEST(RespSubStockMarket, ReadsTheSubscriptionAndItsRealTimeFlag) {
  const auto reply =
      RespSubStockMarket::fromJson(jsonObject(R"({"code":"0","msg":"","data":{"userType":1,"open":3}})"));
  ASSERT_TRUE(reply);
  // With open 3 the subscription counts as real time; the flag is computed by a method and is not
  // written to the JSON.
  EXPECT_TRUE(reply->data.realTime());
  EXPECT_EQ(reply->toJson().toJson().toStdString(), R"({"code":"0","data":{"userType":1,"open":3},"msg":""})");
  // Without open there is no reply at all, so a missing subscription level is not mistaken for a
  // delayed one.
  EXPECT_FALSE(RespSubStockMarket::fromJson(jsonObject(R"({"code":"0","msg":"","data":{"userType":1}})")));
}

TEST(RespStockSearch, EveryHitKeyIsRequired) {
  // The keys stand in the order toJson writes them, because this same text serves as input and as
  // expected output.
  const char* hit = R"({"name":"浦发银行","id":1005,"type":3,"innerCode":"600000_XSHG","marketCode":"101"})";
  // The QByteArray comes first so that + joins texts; two plain char pointers cannot be added.
  const auto reply = RespStockSearch::fromJson(jsonObject(QByteArray(R"({"code":"0","msg":"","data":[)") + hit + "]}"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->data[0].toJson().toJson().toStdString(), hit);
  // This hit lacks only marketCode, which is enough to fail the whole reply.
  EXPECT_FALSE(RespStockSearch::fromJson(
      jsonObject(R"({"code":"0","msg":"","data":[{"name":"x","id":1,"type":3,"innerCode":"y"}]})")));
}

TEST(RespStockTick, ReadsEntriesWithDefaultsAndWritesTheLastQuantityUnderItsOwnKey) {
  const auto reply = RespStockTick::fromJson(jsonObject(
      R"({"code":0,"msg":"ok","count":1,"data":[{"ContractNo1":"00700_XHKG","TAPIDTSTAMP":"t","QLastPrice":320.4,)"
      R"("QBidPrice":[320.2],"QBidQty":[100],"QLastQty":200}]})"));
  ASSERT_TRUE(reply);
  const TickInfo& tick = reply->data[0];
  EXPECT_EQ(tick.QLastPrice, 320.4);
  // An absent price list reads as an empty list, so its size can be asked for without a check; the
  // absent rate below is an empty optional.
  EXPECT_EQ(tick.QAskPrice.size(), 0);
  EXPECT_FALSE(tick.QEntrustRate);
  const QString json = tick.toJson().toJsonString();
  // The quantity is read as QLastQty but written as qLastQty. The search is case sensitive, so the
  // next check really proves that the input spelling is gone and that an absent rate is left out,
  // not written as null.
  EXPECT_TRUE(json.contains(R"("qLastQty":200)"));
  EXPECT_FALSE(json.contains("QEntrustRate") || json.contains("QLastQty"));
}

TEST(RespStockTick, MissingEnvelopeKeysOrEntryIdentityFail) {
  // In turn: no count, a text code, an entry without ContractNo1, and a quantity of 1.5 in a list
  // of whole numbers. The last two show that one bad entry fails the reply.
  const char* cases[] = {
      R"({"code":0,"msg":"","data":[]})",
      R"({"code":"0","msg":"","count":0,"data":[]})",
      R"({"code":0,"msg":"","count":1,"data":[{"TAPIDTSTAMP":"t"}]})",
      R"({"code":0,"msg":"","count":1,"data":[{"ContractNo1":"c","TAPIDTSTAMP":"t","QBidQty":[1.5]}]})",
  };
  for (const char* json : cases) EXPECT_FALSE(RespStockTick::fromJson(jsonObject(json))) << json;
}

TEST(RespStockKLine, NumericCodeReadsAsTheJsonMemberAndDataIsUsed) {
  const auto kline =
      RespStockKLine::fromJson(jsonObject(R"({"code":0,"msg":"","data":[{"strkline":"1|2|3|4|5|6|20240611150000"}]})"));
  ASSERT_TRUE(kline);
  // A numeric code does not fail this reply; it reads as the text "null", so comparing it with "0"
  // does not match even though data was read.
  EXPECT_EQ(kline->code, "null");
  EXPECT_EQ(kline->data[0].strkline, "1|2|3|4|5|6|20240611150000");
  const auto minute = RespStockMinute::fromJson(jsonObject(R"({"code":"0","msg":"","data":[]})"));
  ASSERT_TRUE(minute);
  EXPECT_EQ(minute->code, "0");
  EXPECT_EQ(minute->toJson().toJson().toStdString(), R"({"code":"0","data":[],"msg":""})");
  // The code and data are fine here; the missing msg alone fails the reply.
  EXPECT_FALSE(RespStockKLine::fromJson(jsonObject(R"({"code":"0","data":[]})")));
  EXPECT_FALSE(RespStockMinute::fromJson(jsonObject(R"({"code":"0","msg":"","data":[{"strkline":1}]})")));
}

TEST(RespOptionalList, ReadsTypedGroupsAndEntriesAndGivesThemBack) {
  // One complete watchlist entry, used twice: put into a valid reply, and copied with one change
  // for each broken variant further down.
  const QString entry = QStringLiteral(
      R"({"id":100001,"name":"n","code":"00700","innerCode":"00700_XHKG","marketNo":"103","type":1,"lastPrice":320.2,)"
      R"("closePrice":318.2,"riseNum":2.5,"risePercent":0.63,"state":1,"modifyTime":1700000000000,"stockType":null})");
  const QJsonObject reply =
      jsonObject(QStringLiteral(R"({"code":"0","data":[{"type":3,"list":[%1]},{"type":1,"list":[]}],"msg":""})")
                     .arg(entry)
                     .toUtf8());
  const auto list = RespOptionalList::fromJson(reply);
  ASSERT_TRUE(list) << "a fractional closePrice and a null stockType still read";
  ASSERT_EQ(list->data.size(), 2);
  // value(0) returns a default entry when the list is empty, where an index would be out of range;
  // the checks below would then fail without a crash.
  const OptionalInfo& info = list->data[0].list.value(0);
  EXPECT_EQ(info.innerCode, "00700_XHKG");
  EXPECT_EQ(info.closePrice, 318.2);
  EXPECT_FALSE(info.stockType);
  // QJsonObject compares keys and values without regard to order, so this proves that nothing is
  // lost or altered, not how the text is laid out.
  EXPECT_EQ(list->toJson().toJsonObject(), reply);

  // Any broken member fails the whole reply.
  const QStringList broken{
      QString(entry).replace(QStringLiteral(R"("id":100001,)"), QString()),
      QString(entry).replace(QStringLiteral(R"("lastPrice":320.2)"), QStringLiteral(R"("lastPrice":"320.2")")),
      QString(entry).replace(QStringLiteral(R"(,"stockType":null)"), QString()),
      QString(entry).replace(QStringLiteral(R"("type":1)"), QStringLiteral(R"("type":1.5)")),
  };
  // The variants drop id, turn lastPrice into text, drop stockType and make type 1.5. The third
  // shows that stockType may be null but its key must be present. A replacement that found nothing
  // would leave a valid entry and make the expectation fail, so a stale pattern is noticed.
  for (const QString& bad : broken)
    EXPECT_FALSE(RespOptionalList::fromJson(
        jsonObject(QStringLiteral(R"({"code":"0","data":[{"type":3,"list":[%1]}],"msg":""})").arg(bad).toUtf8())))
        << bad.toStdString();
  EXPECT_FALSE(RespOptionalList::fromJson(jsonObject(R"({"code":"0","msg":""})")));
  // A group needs its type even when its list is empty.
  EXPECT_FALSE(RespOptionalList::fromJson(jsonObject(R"({"code":"0","data":[{"list":[]}],"msg":""})")));
}

TEST(StockInfo, SnapshotCopyOverwritesTheQuoteAndKeepsJsonFieldsAndLastQuantity) {
  StockInfo stock("00700", 1001, "00700_XHKG", "103", "n", 1);
  // Differs from the 200 in the tick below, so that keeping the old quantity can be told from
  // copying the new one.
  stock.lastQty = 5;
  stock.selected = true;
  const auto tick = TickInfo::fromJson(
      QJsonDocument::fromJson(
          R"({"ContractNo1":"00700_XHKG","TAPIDTSTAMP":"2024-06-11 10:30:00.000","QLastPrice":321.2,"QChangeValue":3,)"
          R"("QChangeRate":0.94,"QTotalQty":1250000,"QLastQty":200,"QMoneyType":"HKD"})")
          .object());
  ASSERT_TRUE(tick);
  stock.copySnapshot(*tick);
  EXPECT_EQ(stock.lastPrice, 321.2);
  EXPECT_EQ(stock.risePercent, 0.94);
  EXPECT_EQ(stock.totalQty, 1250000);
  EXPECT_EQ(stock.quoteTime, "2024-06-11 10:30:00.000");
  // The tick carries no bid prices or ask quantities, and the stock must end up with empty lists,
  // just as the missing rate leaves entrustRate unset.
  EXPECT_TRUE(stock.bidPrices.isEmpty() && stock.askQtys.isEmpty());
  EXPECT_FALSE(stock.entrustRate);
  EXPECT_EQ(stock.moneyType, "HKD");
  // The 200 of the snapshot is ignored here; only copyLive below brings in a last quantity. The
  // tick mark and the identity fields must survive a quote as well.
  EXPECT_EQ(stock.lastQty, 5);
  EXPECT_TRUE(stock.selected);
  EXPECT_EQ(stock.innerCode, "00700_XHKG");
}

TEST(StockInfo, LiveCopyAlsoTakesTheLastQuantity) {
  StockInfo stock("600000", 1005, "600000_XSHG", "101", "n", 3);
  // Filled by hand, not from JSON; the members not set here keep their defaults.
  YsHqInfo quote;
  quote.contractNo1 = "600000_XSHG";
  quote.qLastPrice = 7.25;
  quote.qLastQty = 300;
  quote.qBidQty = {100, 200};
  stock.copyLive(quote);
  EXPECT_EQ(stock.lastPrice, 7.25);
  EXPECT_EQ(stock.lastQty, 300);
  // Quantities keep their order, since a position in the list is what tells the levels apart.
  EXPECT_EQ(stock.bidQtys, (QList<qint64>{100, 200}));
  EXPECT_EQ(stock.code, "600000");
}
