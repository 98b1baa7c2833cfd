/*
 * Runs the deal and deal summary records, with their list replies, through two readers that must
 * agree: one takes a decoded JSON object, the other walks the text. The parameterised tests call
 * read, which picks the reader from the test parameter, so each expectation is checked twice. The
 * helpers produce altered records, either by changing a decoded object or by writing a number
 * exactly as spelled. The export request is only written, so its test takes no parameter.
 */
#include "services/bean/common/json_text_field_reader.h"
#include "services/bean/trade/req_trade_export.h"
#include "services/bean/trade/resp_stock_order_deal_hz_list.h"
#include "services/bean/trade/resp_stock_order_deal_list.h"

#include "support/json_text.h"

#include <QJsonArray>

#include <gtest/gtest.h>

// Every rule below holds for both readers of these records: the decoded
// reply's (fromJson) and the reply text's (fromText, used for long lists).
enum class HistoryRecordReader { DecodedJson, Text };

class HistoryRecordsTest : public testing::TestWithParam<HistoryRecordReader> {
 protected:
  // The record from a JSON object text, read as the parameter says.
  template <class R>
  static std::optional<R> read(const QByteArray& text) {
    if (GetParam() == HistoryRecordReader::DecodedJson) return R::fromJson(jsonObject(text));
    std::optional<R> out;
    // The record comes back through out, since the callback has no result of its own. The returned
    // flag is about the object text, not the record, so a record refused for its content leaves
    // out empty while taken must still be true.
    const bool taken =
        JsonTextFieldReader::readObject(text, [&out](JsonTextFieldReader& in) { out = R::fromText(in); });
    EXPECT_TRUE(taken) << text.constData();
    return out;
  }
  template <class R>
  static std::optional<R> read(const QJsonObject& json) {
    // Objects go back to compact text first, so both readers start from the same bytes whichever
    // overload a test uses.
    return read<R>(QJsonDocument(json).toJson(QJsonDocument::Compact));
  }
};

INSTANTIATE_TEST_SUITE_P(BothReaders, HistoryRecordsTest,
                         testing::Values(HistoryRecordReader::DecodedJson, HistoryRecordReader::Text),
                         [](const testing::TestParamInfo<HistoryRecordReader>& info) {
                           // The returned word becomes the suffix of the test name, which shows
                           // which reader failed.
                           return info.param == HistoryRecordReader::Text ? "FromText" : "FromDecodedJson";
                         });

namespace {

const QByteArray kDeal =
    R"({"dealNo":800001,"contractNo":"00700","tradeFlag":2,"tradeFlagStr":"卖出","tradeNums":1000,"sxf":5.5,)"
    R"("tradePrice":320.4,"yk":-12.5,"tradeTime":"2026-03-05 10:00:30","contractName":"海港科技","currency":"HKD",)"
    R"("marketCode":"103","marketType":1,"stockId":70,"innerCode":"00700_XHKG","name":"op"})";

const QByteArray kSummaryRow =
    R"({"cny":"HKD","code":"00700","commodityid":70,"marketCode":"103","date":"2026-03-05","money":12.5,)"
    R"("name":"海港科技","num":1000,"price":"320.4","tradeType":1,"tradeTypeName":"买入","yk":"-3.25",)"
    R"("innerCode":"00700_XHKG"})";

QJsonObject withKey(const QByteArray& json, const char* key, const QJsonValue& value) {
  QJsonObject o = jsonObject(json);
  // An undefined value takes the key out altogether, while a null value stays in as an explicit
  // null. The cases below use both to tell a missing key from a null one.
  if (value.isUndefined()) {
    o.remove(QLatin1String(key));
  } else {
    o.insert(QLatin1String(key), value);
  }
  return o;
}

// The deal's text with one member's value replaced by a literal, as a server
// may write it.
QByteArray withLiteral(const char* key, const QByteArray& literal) {
  // The text is put together by hand because a literal passed through QJsonValue would lose its
  // spelling: 1.0 or 2E2 would be written as a plain number.
  const QJsonObject deal = jsonObject(kDeal);
  QByteArray out = "{";
  for (auto it = deal.begin(); it != deal.end(); ++it) {
    // The opening brace already counts as one byte, so a larger size means a member has been
    // written and a comma is due.
    if (out.size() > 1) out += ',';
    const bool replaced = it.key() == QLatin1String(key);
    out += '"' + it.key().toUtf8() + "\":";
    // QJsonDocument writes only arrays and objects, so a single value is wrapped in a one-item
    // array and the brackets are cut off again: 5.5 becomes [5.5], then 5.5.
    out += replaced ? literal : QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
  }
  return out + '}';
}

}  // namespace

TEST_P(HistoryRecordsTest, DealRoundTripsEveryKeyInOrder) {
  const auto d = read<StockOrderDealInfo>(kDeal);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->tradeNums, 1000);
  EXPECT_DOUBLE_EQ(d->yk, -12.5);
  EXPECT_EQ(d->toJson().toJson(), kDeal);
}

TEST_P(HistoryRecordsTest, DealRequiredKeysAndTypes) {
  struct Case {
    const char* key;
    QJsonValue value;  // undefined: removed
    bool parses;
  };
  // Each row alters one key of a complete deal. A required key fails when absent or null, and a
  // number sent as text is not converted.
  const Case cases[] = {
      {"name", QJsonValue::Undefined, true},  // the only optional key
      {"name", QJsonValue::Null, true},
      {"innerCode", QJsonValue::Undefined, false},
      {"dealNo", QJsonValue::Null, false},
      {"dealNo", "800001", false},  // an integer as text
      {"tradeNums", 10.5, false},   // not whole
      {"sxf", "5.5", false},
      {"yk", 3, true},  // any number is a real number
      {"marketType", "1", false},
      {"contractName", 7, false},
  };
  for (const Case& c : cases) {
    const auto d = read<StockOrderDealInfo>(withKey(kDeal, c.key, c.value));
    EXPECT_EQ(d.has_value(), c.parses) << c.key;
  }
}

TEST_P(HistoryRecordsTest, SummaryKeepsAnyValueAsItsText) {
  struct Case {
    const char* key;
    QJsonValue value;
    const char* text;
  };
  // Numbers, text and booleans are all kept as the text they were written with, so "1,000" keeps
  // its comma. A missing or null value becomes an empty string and does not fail the record.
  const Case cases[] = {
      {"money", 12.5, "12.5"},         {"money", QJsonValue::Undefined, ""},
      {"money", QJsonValue::Null, ""}, {"num", 1000, "1000"},
      {"num", "1,000", "1,000"},       {"price", 0.1, "0.1"},
      {"commodityid", 70, "70"},       {"marketCode", true, "true"},
  };
  for (const Case& c : cases) {
    const auto r = read<StockOrderDealHZInfo>(withKey(kSummaryRow, c.key, c.value));
    ASSERT_TRUE(r) << c.key;
    // The last branch stands for marketCode without testing the key, so a case with a further key
    // needs a branch of its own here.
    const QString held = QString::fromLatin1(c.key) == "money"         ? r->money
                         : QString::fromLatin1(c.key) == "num"         ? r->num
                         : QString::fromLatin1(c.key) == "price"       ? r->price
                         : QString::fromLatin1(c.key) == "commodityid" ? r->commodityid
                                                                       : r->marketCode;
    EXPECT_EQ(held, QString::fromUtf8(c.text)) << c.key;
  }
}

TEST_P(HistoryRecordsTest, SummaryProfitIsTextDefaultingToZero) {
  struct Case {
    QJsonValue yk;
    std::optional<double> value;  // nothing: no record
  };
  // The profit arrives as text and is held as a number. Missing and null both give 0, but text
  // that is no number fails the record, and so does a real number such as 3.5.
  const Case cases[] = {{"-3.25", -3.25},
                        {QJsonValue::Undefined, 0.0},
                        {QJsonValue::Null, 0.0},
                        {"abc", std::nullopt},
                        {3.5, std::nullopt}};
  for (const Case& c : cases) {
    const auto r = read<StockOrderDealHZInfo>(withKey(kSummaryRow, "yk", c.yk));
    // Both sides must agree on whether there is a record; only then is c.value known to be filled
    // for the comparison inside the if.
    ASSERT_EQ(r.has_value(), c.value.has_value());
    if (r) {
      EXPECT_DOUBLE_EQ(r->yk, *c.value);
    }
  }
  for (const char* key : {"tradeType", "tradeTypeName", "innerCode"})
    EXPECT_FALSE(read<StockOrderDealHZInfo>(withKey(kSummaryRow, key, QJsonValue::Undefined))) << key;
  // With just the three required keys present the record is still read, and the texts left out
  // come back empty.
  const auto bare = read<StockOrderDealHZInfo>(QByteArray(R"({"tradeType":1,"tradeTypeName":"买入","innerCode":"x"})"));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->cny, "");
  EXPECT_EQ(bare->date, "");
}

TEST_P(HistoryRecordsTest, ReplyDataListRules) {
  // The summary takes a null list as empty; both refuse a missing list or a bad row.
  const auto nullSummary = read<RespStockOrderDealHZList>(QByteArray(R"({"code":"0","msg":"ok","data":null})"));
  ASSERT_TRUE(nullSummary);
  EXPECT_TRUE(nullSummary->data.isEmpty());
  EXPECT_FALSE(read<RespStockOrderDealHZList>(QByteArray(R"({"code":"0","msg":"ok"})")));
  // The row has tradeType but lacks tradeTypeName and innerCode, so it is the row that fails this
  // reply, not the missing msg.
  EXPECT_FALSE(read<RespStockOrderDealHZList>(QByteArray(R"({"code":"0","data":[{"tradeType":1}]})")));
  EXPECT_FALSE(read<RespStockOrderDealList>(QByteArray(R"({"code":"0","msg":"ok","data":null})")));
  EXPECT_FALSE(read<RespStockOrderDealList>(QByteArray(R"({"code":"0","msg":"ok"})")));
  // A numeric code is taken here and kept as the text "0", and msg may be absent. The deal itself
  // is complete, so only the frame is being tested.
  const auto deals = read<RespStockOrderDealList>(QByteArray("{\"code\":0,\"data\":[" + kDeal + "]}"));
  ASSERT_TRUE(deals);
  EXPECT_EQ(deals->code, "0");
  ASSERT_EQ(deals->data.size(), 1);
}

// Numbers as a server may write them: integers exact above 2^53 (also when
// written 1e17), whole numbers written with a fraction taken as integers,
// anything else refused where an integer is required.
TEST_P(HistoryRecordsTest, DealIntegersAsWritten) {
  // The first two literals are odd and beyond 2^53, so they survive only if read as integers.
  // 9223372036854775807 is the largest qint64 and still fits. 1e17 has an exponent, yet it equals
  // 2^17 times 5^17 and is exact even as a double, so it counts as whole.
  const struct {
    const char* literal;
    std::optional<qint64> dealNo;
  } cases[] = {
      {"9007199254740993", 9007199254740993LL},
      {"-9007199254740993", -9007199254740993LL},
      {"9223372036854775807", 9223372036854775807LL},
      {"1e17", 100000000000000000LL},
      {"1.0", 1},
      {"-0.0", 0},
      {"2E2", 200},
      {"10.5", std::nullopt},
      {"12345678901234567890", std::nullopt},  // beyond 64 bits: a double
      {"1e300", std::nullopt},
      {"true", std::nullopt},
      {"[1]", std::nullopt},
      {"{}", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto d = read<StockOrderDealInfo>(withLiteral("dealNo", c.literal));
    ASSERT_EQ(d.has_value(), c.dealNo.has_value()) << c.literal;
    if (d) {
      EXPECT_EQ(d->dealNo, *c.dealNo) << c.literal;
    }
  }
}

TEST_P(HistoryRecordsTest, ARepeatedKeyReadsAsItsLastValue) {
  // The closing brace is cut off and two keys are given a second time. Their later values must
  // win, while contractNo, which is not repeated, keeps its first value.
  const QByteArray text = kDeal.chopped(1) + R"(,"tradeNums":7,"contractName":"最后"})";
  const auto d = read<StockOrderDealInfo>(text);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->tradeNums, 7);
  EXPECT_EQ(d->contractName, QStringLiteral("最后"));
  EXPECT_EQ(d->contractNo, QStringLiteral("00700"));
}

TEST(ReqTradeExport, WritesItsFourKeysWithACapitalN) {
  // The values go in by position, in the order the keys are written. The key is codeOrName here,
  // whereas the deal list and summary requests write codeOrname.
  const ReqTradeExport request{"2026-03-01", "2026-03-10", "00700", "42"};
  EXPECT_EQ(request.toJson().toJson(),
            R"({"dateStart":"2026-03-01","dateEnd":"2026-03-10","codeOrName":"00700","userid":"42"})");
}
