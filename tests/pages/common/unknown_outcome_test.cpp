#include "pages/common/unknown_outcome.h"

#include "customers/customer_config_manager.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>

// The customer reads where to look under the names the screens give the
// lists, in either language: an English text with a Chinese name in it would
// send an English reader nowhere.
TEST(UnknownOutcomeTest, NamesEachPlaceAsTheScreensDoInBothLanguages) {
  CustomerConfigManager::init();
  const struct {
    RecordPlace place;
    const char* chinese;
    const char* english;
  } cases[] = {
      {RecordPlace::kEnquiries, "提交结果未知，请查看期权交易中的询价",
       "Result unknown, please check Options Trading > Enquiry"},
      {RecordPlace::kOptionOrders, "提交结果未知，请查看期权交易中的订单",
       "Result unknown, please check Options Trading > Orders"},
      {RecordPlace::kDeposits, "提交结果未知，请查看资金流水中的入金记录",
       "Result unknown, please check Capital Flow > Deposit record"},
      {RecordPlace::kWithdrawals, "提交结果未知，请查看资金流水中的提现记录",
       "Result unknown, please check Capital Flow > Withdrawals record"},
      {RecordPlace::kTransfers, "提交结果未知，请查看资金流水中的机构内转记录",
       "Result unknown, please check Capital Flow > Internal Transfer Record"},
      {RecordPlace::kExchanges, "提交结果未知，请查看资金流水中的换汇记录",
       "Result unknown, please check Capital Flow > Exchange record"},
      {RecordPlace::kFinancing, "提交结果未知，请查看融资申请记录",
       "Result unknown, please check Financing Application Records"},
  };
  for (const auto& c : cases) {
    Texts::setLocale(QStringLiteral("zh_CN"));
    EXPECT_EQ(UnknownOutcome::text(c.place).toStdString(), c.chinese);
    Texts::setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(UnknownOutcome::text(c.place).toStdString(), c.english);
  }
  Texts::clearLocale();
}
