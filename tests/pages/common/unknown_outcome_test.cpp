#include "pages/common/unknown_outcome.h"

#include "customers/customer_config_manager.h"
#include "pages/mine/pc/capital_flow/flow_record_type.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>

#include <optional>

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

// The capital flow's places and record types map both ways; the other lists
// are no record type, and the record types no request names are no place.
TEST(UnknownOutcomeTest, CapitalFlowPlacesAreTheirRecordTypes) {
  const struct {
    RecordPlace place;
    std::optional<FlowKind> kind;
  } cases[] = {
      {RecordPlace::kDeposits, FlowKind::kDeposit},
      {RecordPlace::kWithdrawals, FlowKind::kWithdrawal},
      {RecordPlace::kTransfers, FlowKind::kInstitutionTransfer},
      {RecordPlace::kExchanges, FlowKind::kExchange},
      {RecordPlace::kEnquiries, std::nullopt},
      {RecordPlace::kOptionOrders, std::nullopt},
      {RecordPlace::kFinancing, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnknownOutcome::flowKindOf(c.place), c.kind) << int(c.place);
    if (c.kind) {
      EXPECT_EQ(UnknownOutcome::placeOf(*c.kind), c.place) << int(c.place);
    }
  }
  for (FlowKind unnamed : {FlowKind::kFee, FlowKind::kProfitLoss, FlowKind::kFundTransfer, FlowKind::kDividend,
                           FlowKind::kInterest, FlowKind::kOptionPremium, FlowKind::kOptionIncome})
    EXPECT_EQ(UnknownOutcome::placeOf(unnamed), std::nullopt) << int(unnamed);
}
