/*
 * Covers the financing records: a contract, the figures for stopping one, and the lists of choices
 * offered. Each is read by a fromJson that returns nothing when a member breaks its rules, and the
 * contract and the choices are also written back with their keys in a fixed order. Most cases
 * start from a valid object and change one member, so a refusal can be traced to that member. Some
 * members are deliberately loose and accept several types as text.
 */
#include "services/bean/finance/configuration_item.h"
#include "services/bean/finance/finance_configure_model.h"
#include "services/bean/finance/finance_record_model.h"
#include "services/bean/finance/finance_stop_book_model.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// A valid contract with all 23 keys, which the tests below copy and alter. enRealCash is a number
// here although the record holds it as text.
QJsonObject financeContractJson() {
  return QJsonObject{{"id", 7046},
                     {"businessType", "3"},
                     {"accountNo", "80004646"},
                     {"leverRate", "1:2"},
                     {"yearRate", "6.8%"},
                     {"closeLine", "110%"},
                     {"warnLine", "130%"},
                     {"effectMonth", "3个月"},
                     {"takeEffectDate", "2026-10-01"},
                     {"expireDate", "2026-12-31"},
                     {"status", "生效中"},
                     {"statusVal", "effect"},
                     {"applyDate", "2026-09-29 10:20:00"},
                     {"enCreditCash", 200000.5},
                     {"enRealCash", 100000},
                     {"enCreditCashCurrency", "HKD"},
                     {"enRealCashCurrency", "HKD"},
                     {"stopCheckDate", ""},
                     {"stopSubmitDate", ""},
                     {"changeContractButton", 1},
                     {"stopContractButton", 0},
                     {"renewalType", 1},
                     {"renewalTypeStr", "自动续期"}};
}

TEST(FinanceRecordModelTest, ReadsEveryKeyAndWritesTheTwentyThreeInOrder) {
  const std::optional<FinanceRecordModel> r = FinanceRecordModel::fromJson(financeContractJson());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id, 7046);
  EXPECT_EQ(r->statusVal, "effect");
  EXPECT_DOUBLE_EQ(r->enCreditCash, 200000.5);
  // The JSON number 100000 turns into text without a decimal point, while enCreditCash beside it
  // stays a double.
  EXPECT_EQ(r->enRealCash, "100000");
  EXPECT_EQ(r->renewalType, 1);
  // This flag has no key in the JSON: it starts false and is absent from the written keys below.
  EXPECT_FALSE(r->isSelected);
  const OrderedJsonMap out = r->toJson();
  // QStringList compares by position, so a moved key fails just as a missing one does.
  EXPECT_EQ(out.keys(), (QStringList{"id",
                                     "businessType",
                                     "accountNo",
                                     "leverRate",
                                     "yearRate",
                                     "closeLine",
                                     "warnLine",
                                     "effectMonth",
                                     "takeEffectDate",
                                     "expireDate",
                                     "status",
                                     "statusVal",
                                     "applyDate",
                                     "enCreditCash",
                                     "enRealCash",
                                     "enCreditCashCurrency",
                                     "enRealCashCurrency",
                                     "stopCheckDate",
                                     "stopSubmitDate",
                                     "changeContractButton",
                                     "stopContractButton",
                                     "renewalType",
                                     "renewalTypeStr"}));
  // enRealCash is written as the text it was read into, so the number 100000 comes back in quotes
  // and the output differs from the input there.
  EXPECT_EQ(out.toJson(),
            QByteArray(R"({"id":7046,"businessType":"3","accountNo":"80004646","leverRate":"1:2",)"
                       R"("yearRate":"6.8%","closeLine":"110%","warnLine":"130%","effectMonth":"3个月",)"
                       R"("takeEffectDate":"2026-10-01","expireDate":"2026-12-31","status":"生效中",)"
                       R"("statusVal":"effect","applyDate":"2026-09-29 10:20:00","enCreditCash":200000.5,)"
                       R"("enRealCash":"100000","enCreditCashCurrency":"HKD","enRealCashCurrency":"HKD",)"
                       R"("stopCheckDate":"","stopSubmitDate":"","changeContractButton":1,)"
                       R"("stopContractButton":0,"renewalType":1,"renewalTypeStr":"自动续期"})"));
}

TEST(FinanceRecordModelTest, EnRealCashKeepsAnyValueAsItsText) {
  struct Case {
    QJsonValue value;
    const char* text;
  };
  // A missing key and an explicit null both become the word "null", not an empty text. A list
  // becomes its compact JSON, so [1] reads "[1]".
  const Case cases[] = {{QJsonValue(QJsonValue::Undefined), "null"},
                        {QJsonValue(), "null"},
                        {"12.5", "12.5"},
                        {1.5, "1.5"},
                        {true, "true"},
                        {QJsonArray{1}, "[1]"}};
  for (const Case& c : cases) {
    QJsonObject json = financeContractJson();
    // Undefined stands for a key that is not there, which is a different input from a null value.
    if (c.value.isUndefined())
      json.remove("enRealCash");
    else
      json.insert("enRealCash", c.value);
    const auto r = FinanceRecordModel::fromJson(json);
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(r->enRealCash, QString::fromUtf8(c.text));
  }
}

TEST(FinanceRecordModelTest, AMissingKeyOrAnotherTypeMakesNoRecord) {
  struct Case {
    const char* key;
    QJsonValue value;  // undefined: the key is removed
  };
  // Types are not converted: "7046" is no id, true is no integer, and 1.5 is refused because it
  // has a fraction. Null is refused for the text members tried here, unlike for enRealCash.
  const Case cases[] = {{"id", QJsonValue(QJsonValue::Undefined)},
                        {"id", "7046"},
                        {"id", 1.5},
                        {"status", QJsonValue()},
                        {"statusVal", 3},
                        {"enCreditCash", "200000"},
                        {"enCreditCash", QJsonValue(QJsonValue::Undefined)},
                        {"renewalType", "1"},
                        {"changeContractButton", true},
                        {"renewalTypeStr", QJsonValue(QJsonValue::Undefined)},
                        {"takeEffectDate", QJsonValue()}};
  for (const Case& c : cases) {
    // A fresh copy for each row keeps one row's change from causing the next row's refusal.
    QJsonObject json = financeContractJson();
    if (c.value.isUndefined())
      json.remove(c.key);
    else
      json.insert(c.key, c.value);
    EXPECT_FALSE(FinanceRecordModel::fromJson(json)) << c.key;
  }
}

TEST(FinanceStopBookModelTest, ReadsFiguresAndTheirLooseTexts) {
  const auto full = FinanceStopBookModel::fromJson(QJsonObject{{"currentMoney", 100000},
                                                               {"penaltyInterest", 1234.5},
                                                               {"drawTotal", 98765.5},
                                                               {"realName", "吴提醒"},
                                                               {"stopDate", "2026-12-16"},
                                                               {"stopApplyId", 3}});
  ASSERT_TRUE(full);
  // The number 1234.5 arrives as text in penaltyInterest, while the two money figures stay
  // numbers. stopApplyId is given in the JSON but is not among the five values compared.
  EXPECT_EQ(*full, (FinanceStopBookModel{100000, "1234.5", 98765.5, "吴提醒", "2026-12-16"}));
  // Only currentMoney and drawTotal have figures here; the other members are missing, or null in
  // the case of realName.
  const auto bare =
      FinanceStopBookModel::fromJson(QJsonObject{{"currentMoney", 1}, {"drawTotal", 2}, {"realName", QJsonValue()}});
  ASSERT_TRUE(bare);
  // The absent members differ in their defaults: penaltyInterest gives the word "null", while
  // realName and stopDate give empty text.
  EXPECT_EQ(bare->penaltyInterest, "null");
  EXPECT_EQ(bare->realName, "");
  EXPECT_EQ(bare->stopDate, "");
  struct Case {
    const char* key;
    QJsonValue value;
  };
  // stopApplyId may be left out, as above, but when present as text it still makes the whole
  // record fail.
  const Case bad[] = {
      {"currentMoney", "1"}, {"drawTotal", QJsonValue()}, {"realName", 5}, {"stopDate", true}, {"stopApplyId", "3"}};
  for (const Case& c : bad) {
    // These two figures alone make a valid record. The insert then overwrites one of them or adds
    // an optional member, so the changed member is the reason for the refusal.
    QJsonObject json{{"currentMoney", 1}, {"drawTotal", 2}};
    json.insert(c.key, c.value);
    EXPECT_FALSE(FinanceStopBookModel::fromJson(json)) << c.key;
  }
}

// Builds items with the keys "ID" and "Content", capitalised as the reader expects them; an empty
// list of pairs gives an empty array.
QJsonArray financeItems(std::initializer_list<std::pair<const char*, const char*>> entries) {
  QJsonArray out;
  for (const auto& [id, content] : entries) out.append(QJsonObject{{"ID", id}, {"Content", content}});
  return out;
}

TEST(FinanceConfigureModelTest, KeepsTheFiveListsInOrderAndRefusesABrokenItem) {
  // warnLineList holds "1:2" twice on purpose, for the lookups below, and yearRateList is present
  // but empty, which is accepted.
  QJsonObject json{{"closeLineList", financeItems({{"1:2", "110%"}})},
                   {"effectMonthList", financeItems({{"3", "3个月"}, {"6", "6个月"}})},
                   {"levelRateList", financeItems({{"2", "1:2"}})},
                   {"warnLineList", financeItems({{"1:2", "130%"}, {"1:2", "131%"}})},
                   {"yearRateList", financeItems({})}};
  const auto model = FinanceConfigureModel::fromJson(json);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->effectMonthList, (QList<ConfigurationItem>{{"3", "3个月"}, {"6", "6个月"}}));
  EXPECT_EQ(model->toJson().keys(),
            (QStringList{"closeLineList", "effectMonthList", "levelRateList", "warnLineList", "yearRateList"}));
  // Duplicate ids are kept when the list is read, so the caller picks which one counts: for "1:2"
  // the last gives 131% and the first 130%.
  EXPECT_EQ(ConfigurationItems::lastContentOf(model->warnLineList, "1:2"), "131%");
  EXPECT_EQ(ConfigurationItems::firstContentOf(model->warnLineList, "1:2"), "130%");
  // An id that no item has gives no content at all, so the result must be tested before use.
  EXPECT_FALSE(ConfigurationItems::firstContentOf(model->warnLineList, "1:9"));

  QJsonObject missing = json;
  // Removing the list is refused although an empty one was accepted above: the key itself is
  // required.
  missing.remove("yearRateList");
  EXPECT_FALSE(FinanceConfigureModel::fromJson(missing));
  QJsonObject numericId = json;
  // One item with a numeric ID is enough to refuse the whole model, not just that item or its
  // list.
  numericId.insert("levelRateList", QJsonArray{QJsonObject{{"ID", 2}, {"Content", "1:2"}}});
  EXPECT_FALSE(FinanceConfigureModel::fromJson(numericId));
}

}  // namespace
