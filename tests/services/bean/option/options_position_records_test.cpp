/*
 * Checks how a reply listing option contracts is read, from the envelope down to the exercise
 * records nested in each contract. Absent and null members are tolerated and take defaults, but a
 * member of the wrong JSON type rejects the whole reply, even when it sits in a nested record. The
 * tests build on one full contract, wrapped by reply(), and change or remove members from there.
 */
#include "services/bean/option/resp_options_position_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The mix of types matters: principal and ykmoney are texts that hold numbers, while openPrice and
// price are real numbers, one with a fraction and one whole. The nested remark is null on purpose.
QJsonObject fullContract() {
  return QJsonObject{{"id", 9101},
                     {"marketId", 1},
                     {"marketType", 1},
                     {"contractNo", "OC9101"},
                     {"buySelldirection", "买入"},
                     {"mType", 1},
                     {"principal", "1000000"},
                     {"principalCny", "HKD"},
                     {"canNominalPrincipal", "800000"},
                     {"canNominalPrice", "368.4"},
                     {"isCanNominal", 1},
                     {"openPrice", 360.5},
                     {"price", 372},
                     {"innerCode", "00700_XHKG"},
                     {"structStr", "8080"},
                     {"status", 2},
                     {"statusStr", "生效中"},
                     {"ykmoney", "-1234.5"},
                     {"optionexerciseList",
                      QJsonArray{QJsonObject{{"id", 5101}, {"nominalPrincipal", "100000"}, {"remark", QJsonValue()}}}},
                     {"checkOptionexerciseList", QJsonObject{{"id", 5102}, {"exerciseStyle", "限价"}}},
                     {"accountCurrency", "HKD"}};
}

QJsonObject reply(const QJsonArray& data) {
  return QJsonObject{{"code", "0"}, {"msg", "success"}, {"count", data.size()}, {"data", data}};
}

TEST(OptionsPositionRecordsTest, ReadsIntegralAndRealNumbersAndNestedExercises) {
  const auto list = RespOptionsPositionList::fromJson(reply(QJsonArray{fullContract()}));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->data.size(), 1);
  const OptionsPositionInfo& c = list->data[0];
  EXPECT_EQ(c.idText(), "9101");
  EXPECT_EQ(c.openPrice, 360.5);
  EXPECT_EQ(c.price, 372.0);
  EXPECT_TRUE(c.canExercise());
  // The contract carries status 2 itself, so this does not show the fallback; the next test does,
  // with no status at all.
  EXPECT_EQ(c.statusOr2(), 2);
  ASSERT_EQ(c.optionexerciseList.size(), 1);
  EXPECT_EQ(c.optionexerciseList[0].id, 5101);
  EXPECT_EQ(c.optionexerciseList[0].nominalPrincipal, "100000");
  // The null in the JSON reads as an empty text and does not reject the exercise.
  EXPECT_EQ(c.optionexerciseList[0].remark, "");
  EXPECT_EQ(c.checkOptionexerciseList.id, 5102);
  EXPECT_EQ(c.checkOptionexerciseList.exerciseStyle, "限价");
}

TEST(OptionsPositionRecordsTest, AbsentMembersTakeTheirDefaults) {
  // price is null and the other members are absent, so both ways of having no value are covered.
  // Each leaves price or openPrice without a value, not at 0.
  const auto c = OptionsPositionInfo::fromJson(QJsonObject{{"id", 7}, {"price", QJsonValue()}});
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->price);
  EXPECT_FALSE(c->openPrice);
  EXPECT_FALSE(c->status);
  // The stored status stays empty and only the accessor answers 2, so code that needs to know
  // whether a status was sent must look at status itself.
  EXPECT_EQ(c->statusOr2(), 2);
  EXPECT_FALSE(c->canExercise());
  EXPECT_TRUE(c->contractNo.isNull());
  // These three read "" rather than nothing.
  EXPECT_FALSE(c->canNominalPrincipal.isNull());
  // A null QString also equals "", so this comparison alone would pass for contractNo too. The
  // isNull() check is what tells the two kinds of default apart.
  EXPECT_EQ(c->canNominalPrincipal, "");
  EXPECT_EQ(c->lastPrice, "");
  EXPECT_EQ(c->optionStyleStr, "");
  EXPECT_TRUE(c->optionexerciseList.isEmpty());
  // No exercise under review: a record of id 0 with empty texts.
  EXPECT_EQ(c->checkOptionexerciseList, OptionExerciseInfo{});

  // Only code and msg are needed. Without data the list is empty, and without count there is no
  // value rather than 0.
  const auto empty = RespOptionsPositionList::fromJson(QJsonObject{{"code", "0"}, {"msg", "ok"}});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->data.isEmpty());
  EXPECT_FALSE(empty->count);
}

// A member of another JSON type anywhere drops the whole reply.
TEST(OptionsPositionRecordsTest, AWrongTypeAnywhereDropsTheReply) {
  struct Case {
    const char* key;
    QJsonValue value;
  };
  const Case cases[] = {
      {"price", "372.00"},  // text where a number belongs
      {"id", "9101"},
      {"marketType", 1.5},     // real where an integer belongs
      {"principal", 1000000},  // number where a text belongs
      {"mType", "期权"},
      {"optionexerciseList", QJsonObject()},  // object where a list belongs
      {"optionexerciseList", QJsonArray{QJsonObject{{"id", "x"}}}},
      {"checkOptionexerciseList", QJsonArray()},  // a list where the one record belongs
      {"checkOptionexerciseList", QJsonObject{{"exercisePrice", 372}}},
  };
  for (const Case& c : cases) {
    QJsonObject contract = fullContract();
    // insert() replaces the value already under the key, so the contract differs from the full one
    // in this member only.
    contract.insert(QString::fromLatin1(c.key), c.value);
    // A good contract comes first and the broken one second. Getting no list at all shows that the
    // reader does not just skip the bad entry and keep the rest.
    EXPECT_FALSE(RespOptionsPositionList::fromJson(reply(QJsonArray{fullContract(), contract})))
        << c.key << " " << QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).toStdString();
  }
  EXPECT_FALSE(RespOptionsPositionList::fromJson(QJsonObject{{"code", "0"}, {"data", QJsonArray()}}));  // no msg
  EXPECT_FALSE(RespOptionsPositionList::fromJson(QJsonObject{{"msg", "ok"}, {"data", QJsonArray()}}));  // no code
  // count may be absent, but when it is present it has to be a number; "3" is not converted.
  EXPECT_FALSE(RespOptionsPositionList::fromJson(QJsonObject{{"code", "0"}, {"msg", "ok"}, {"count", "3"}}));
}

TEST(OptionsPositionRecordsTest, WritesBackWhatItRead) {
  const auto c = OptionsPositionInfo::fromJson(fullContract());
  ASSERT_TRUE(c);
  // The contract is read, written and read again, and the two written forms are compared. The
  // input itself would not do for this, since members it lacks take defaults on reading.
  const auto again = OptionsPositionInfo::fromJson(c->toJson().toJsonObject());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->toJson(), c->toJson());
  // dueDate is not in fullContract(), and asking the written form for it gives null, not an empty
  // text.
  EXPECT_EQ(c->toJson().value(QStringLiteral("dueDate")).isNull(), true);
}

}  // namespace
