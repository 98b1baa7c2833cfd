/*
 * Checks how finance records are read from JSON, and above all how much bad input each one
 * tolerates. Literal text goes through objectOf into a record's static fromJson, and the fields
 * are then compared. Flow rows, statements and their two reply types are lenient: a bad field or
 * element costs only itself. RateInfo is strict and returns an optional that is empty when its
 * name is missing or its value has the wrong type.
 */
#include "services/bean/common/rate_info.h"
#include "services/bean/finance/resp_fund_transfer_details.h"
#include "services/bean/funds/resp_statement.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Malformed text gives a null document whose object() is empty, so a typo in a literal shows up as
// missing fields, not as a parse error.
QJsonObject objectOf(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

TEST(FundDetailsRecordsTest, AFlowRowReadsEveryKeyOfItsType) {
  const FundDetailsInfo row = FundDetailsInfo::fromJson(objectOf(
      R"({"status":1,"statusStr":"成功","type":3,"typestr":"入金","createDate":"2026-12-10 10:00:00","currency":"HKD",
          "money":"50000.00","targetAccount":"A","sourceAccount":"B","orderNo":"O1","dealNo":"D1",
          "tradeTime":"2026-12-10 10:00:01","mark":"m","stockName":"腾讯控股","stockCode":"00700",
          "targetMoney":"49000.5","direction":2,"checkdate":"2026-12-11","targetCurrency":"CNH"})"));
  EXPECT_EQ(row.status, 1);
  EXPECT_EQ(row.type, 3);
  EXPECT_EQ(row.direction, 2);
  EXPECT_EQ(row.money, QStringLiteral("50000.00"));
  EXPECT_EQ(row.targetMoney, QStringLiteral("49000.5"));
  EXPECT_EQ(row.stockCode, QStringLiteral("00700"));
  EXPECT_EQ(row.checkdate, QStringLiteral("2026-12-11"));
  EXPECT_EQ(row.targetCurrency, QStringLiteral("CNH"));
}

// One field of the wrong type reads as absent; the row and its other fields stay.
TEST(FundDetailsRecordsTest, AFieldOfTheWrongTypeReadsAsAbsent) {
  // Text fields take only text and integer fields only whole numbers: 12.5 is no text, "2" is no
  // integer, and 1.5 is a number but not a whole one. Nothing is converted between the two.
  const FundDetailsInfo row = FundDetailsInfo::fromJson(
      objectOf(R"({"money":12.5,"direction":"2","status":1.5,"statusStr":["x"],"currency":"USD","mark":null})"));
  EXPECT_FALSE(row.money);
  EXPECT_FALSE(row.direction);
  EXPECT_FALSE(row.status);
  EXPECT_FALSE(row.statusStr);
  EXPECT_FALSE(row.mark);
  EXPECT_EQ(row.currency, QStringLiteral("USD"));
}

TEST(FundDetailsRecordsTest, RepliesKeepTheirRowsWhateverTheEnvelopeHolds) {
  struct Case {
    const char* name;
    const char* json;
    QString code;
    // Counts the objects in data, whatever they hold: {} and {"money":1} are rows, while 1 and "x"
    // are dropped, so the last case keeps one of three elements.
    int rows;
  };
  const Case cases[] = {
      {"text code", R"({"code":"0","msg":"ok","data":[{"currency":"HKD"},{"money":1}]})", "0", 2},
      {"number code, no msg", R"({"code":200,"data":[{}]})", "200", 1},
      {"no list", R"({"code":"0","msg":"ok"})", "0", 0},
      {"list of another type", R"({"code":"0","data":{"a":1}})", "0", 0},
      {"elements that are no objects", R"({"code":"0","data":[1,"x",{"currency":"CNH"}]})", "0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RespFundTransferDetails flow = RespFundTransferDetails::fromJson(objectOf(c.json));
    EXPECT_EQ(flow.code, c.code);
    EXPECT_EQ(flow.data.size(), c.rows);
    const RespStatement statements = RespStatement::fromJson(objectOf(c.json));
    EXPECT_EQ(statements.code, c.code);
    EXPECT_EQ(statements.data.size(), c.rows);
  }
}

TEST(FundDetailsRecordsTest, AStatementWithoutDateOrNameStaysWithEmptyTexts) {
  const RespStatement reply = RespStatement::fromJson(
      objectOf(R"({"code":"0","msg":"","data":[{"date":"2026-12-12","name":"日结单"},{"name":5},{}]})"));
  ASSERT_EQ(reply.data.size(), 3);
  EXPECT_EQ(reply.data[0], (StatementInfo{"2026-12-12", "日结单"}));
  // The number 5 is no text, so this row equals a default one; it still keeps its place in the
  // list, which is why the size stays 3.
  EXPECT_EQ(reply.data[1], (StatementInfo{}));
  EXPECT_EQ(reply.data[2], (StatementInfo{}));
}

TEST(FundDetailsRecordsTest, ARateWithoutValueHasAnEmptyOne) {
  const auto absent = RateInfo::fromJson(objectOf(R"({"name":"RATE_USD_HKD_STOCK_SELL"})"));
  ASSERT_TRUE(absent);
  EXPECT_TRUE(absent->value.isEmpty());
  // Absent and mistyped differ here: no value key gives a rate with empty text, but the number 7.8
  // gives no rate at all.
  EXPECT_FALSE(RateInfo::fromJson(objectOf(R"({"name":"RATE_USD_HKD_STOCK_SELL","value":7.8})")));
  EXPECT_FALSE(RateInfo::fromJson(objectOf(R"({"value":"7.8"})")));
}

}  // namespace
