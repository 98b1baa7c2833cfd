#pragma once

#include "customers/customer_config_manager.h"
#include "pages/trade/pc/trade_stock/manager/check_input.h"
#include "pages/trade/pc/trade_stock/manager/refusal.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

// One row of a check table: what to change, and the expected texts.
struct CheckCase {
  const char* what;
  std::function<void(MinChangeInfo&, CheckInput&, bool& frozen)> change;
  const char* zh;  // "-" for a pass
  const char* en;
};

// Rules and a form that pass every check; each test changes what it needs.
class OrderCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    rules.handsnum = 100;
    rules.minValue = 100;
    rules.maxvalue = 100000;
    rules.maxNum = 1000000;
    rules.isTradeTime = 1;
    rules.currency = QStringLiteral("CNY");
    rules.minUnitStr = QStringLiteral("0,10,0.01;10,100,0.05;100,99999,0.2");
    rules.ladder = TickLadder(rules.minUnitStr);
    input.rules = &rules;
    input.priceText = QStringLiteral("10.00");
    input.numText = QStringLiteral("300");
    input.canBuyCount = 1000;
    input.availableCount = 1000;
  }
  void TearDown() override { Texts::clearLocale(); }

  // The refusal's text in both languages, "-" for a pass.
  static std::pair<QString, QString> texts(const std::optional<Refusal>& refusal) {
    if (!refusal) return {QStringLiteral("-"), QStringLiteral("-")};
    Texts::setLocale(QStringLiteral("zh_CN"));
    const QString zh = refusal->text();
    Texts::setLocale(QStringLiteral("en_US"));
    const QString en = refusal->text();
    Texts::setLocale(QStringLiteral("zh_CN"));
    return {zh, en};
  }

  // Each case starts from the fixture's rules and form.
  void runTable(const std::vector<CheckCase>& cases,
                const std::function<std::optional<Refusal>(const CheckInput&, bool)>& check) {
    const MinChangeInfo keptRules = rules;
    const CheckInput keptInput = input;
    for (const CheckCase& c : cases) {
      SCOPED_TRACE(c.what);
      rules = keptRules;
      input = keptInput;
      input.rules = input.rules ? &rules : nullptr;
      bool frozen = false;
      c.change(rules, input, frozen);
      const auto [zh, en] = texts(check(input, frozen));
      EXPECT_EQ(zh.toStdString(), c.zh);
      EXPECT_EQ(en.toStdString(), c.en);
    }
  }

  MinChangeInfo rules;
  CheckInput input;
};
