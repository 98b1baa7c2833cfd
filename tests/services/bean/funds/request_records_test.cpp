/*
 * Pins the exact request bodies of the funds and flow calls. Records are filled in, turned into an
 * OrderedJsonMap by toJson, and compared as complete text in one table. Because the text must
 * match exactly, key order, number against text, and null against empty text are all part of the
 * contract. A renamed key or a reordered member therefore shows up here.
 */
#include "services/bean/finance/req_fund_dividend_flow.h"
#include "services/bean/finance/req_funds_flow.h"
#include "services/bean/funds/req_account_transfer.h"
#include "services/bean/funds/req_bank_card.h"
#include "services/bean/funds/req_bank_list.h"
#include "services/bean/funds/req_country_city.h"
#include "services/bean/funds/req_delete_bank_card.h"
#include "services/bean/funds/req_exchange_currency.h"
#include "services/bean/funds/req_mine_online_start_golden.h"
#include "services/bean/funds/req_mine_start_golden.h"
#include "services/bean/funds/req_organ_bank_card.h"
#include "services/bean/funds/req_send_bill.h"
#include "services/bean/funds/req_send_vef_code.h"
#include "services/bean/funds/req_statement.h"
#include "services/bean/funds/req_with_drop.h"

#include <gtest/gtest.h>

TEST(FundsRequests, WriteTheirKeysInOrderWithTheirTypes) {
  // Sets userid alone to show what unset members become: texts are written as null and money as 0,
  // and no key is left out.
  ReqAccountTransfer accounts;
  accounts.userid = "777";
  ReqAccountTransfer transfer;
  transfer.sourceid = "5001";
  transfer.targetid = "5002";
  transfer.money = 1000.5;
  // Set to empty on purpose: an empty text is written as "", whereas a mark never assigned is
  // written as null.
  transfer.mark = "";
  transfer.currency = "USD";
  ReqBankCard adding;
  adding.cardNo = "6222 0000";
  adding.bankCode = "QTYH";
  // The outer spaces must survive, which shows that the record does not trim what it is given.
  adding.branchName = " free text ";
  adding.code = "123456";
  ReqOrganBankCard editing;
  editing.id = "3";
  editing.bankUser = "Org";
  editing.code = "123456";

  struct Case {
    const char* what;
    // Keeps keys in the order they were added. A QJsonObject sorts its keys, so the order checked
    // here would be lost in it.
    OrderedJsonMap json;
    const char* expected;
  };
  // The braces fill members by position, so reordering members of the same type would still
  // compile and only the expected text would reveal it. Amounts differ in type between requests: a
  // withdrawal writes the number 8000.25, an exchange the text "1000.5". The flow request is the
  // one that drops a key: with std::nullopt, type is absent and not null. The dividend request
  // names its dates dateStart and dateEnd, where the flow request has startDate and endDate.
  const Case cases[] = {
      {"bank list", ReqBankList{"2"}.toJson(), R"({"type":"2"})"},
      {"delete card", ReqDeleteBankCard{"3", "123456"}.toJson(), R"({"id":"3","code":"123456"})"},
      {"verification code", ReqSendVefCode{"a@b.c", "2"}.toJson(), R"({"email":"a@b.c","type":"2"})"},
      {"areas", ReqCountryCity{"1"}.toJson(), R"({"id":"1"})"},
      {"personal card", adding.toJson(),
       R"({"id":null,"cardNo":"6222 0000","bankCode":"QTYH","branchName":" free text ","country":null,)"
       R"("province":null,"city":null,"code":"123456"})"},
      {"corporate card", editing.toJson(),
       R"({"id":"3","bankUser":"Org","bankAccount":null,"bankName":null,"swiftCode":null,"pathCode":null,)"
       R"("bankAddress":null,"code":"123456"})"},
      {"account list", accounts.toJson(),
       R"({"userid":"777","sourceid":null,"targetid":null,"money":0,"mark":null,"currency":null})"},
      {"transfer", transfer.toJson(),
       R"({"userid":null,"sourceid":"5001","targetid":"5002","money":1000.5,"mark":"","currency":"USD"})"},
      {"exchange", ReqExchangeCurrency{"HKD", "USD", "1000.5", ""}.toJson(),
       R"({"currency":"HKD","tcurrency":"USD","amount":"1000.5","remark":""})"},
      {"online deposit", ReqMineOnlineStartGolden{"", "app", "1000", 2}.toJson(),
       R"({"protoval":"","source":"app","money":"1000","ordertype":2})"},
      {"offline deposit", ReqMineStartGolden{1, 4, "1234.5", "o1,o2", "CNH"}.toJson(),
       R"({"bankid":1,"cyn":4,"money":"1234.5","files":"o1,o2","targetCurrency":"CNH"})"},
      {"withdrawal", ReqWithDrop{8000.25, "880001", 2, "HKD"}.toJson(),
       R"({"money":8000.25,"accountNo":"880001","bankId":2,"currency":"HKD"})"},
      {"statements", ReqStatement{"2026-12-01", "2026-12-14"}.toJson(),
       R"({"startDate":"2026-12-01","endDate":"2026-12-14"})"},
      {"send bill", ReqSendBill{"2026-12-12"}.toJson(), R"({"date":"2026-12-12"})"},
      {"flow with type", ReqFundsFlow{"2026-11-15", "2026-12-14", 4}.toJson(),
       R"({"startDate":"2026-11-15","endDate":"2026-12-14","type":4})"},
      {"flow without type", ReqFundsFlow{"2026-11-15", "2026-12-14", std::nullopt}.toJson(),
       R"({"startDate":"2026-11-15","endDate":"2026-12-14"})"},
      {"dividends", ReqFundDividendFlow{"2026-11-15", "2026-12-14"}.toJson(),
       R"({"dateStart":"2026-11-15","dateEnd":"2026-12-14"})"},
  };
  for (const Case& c : cases) {
    // Adds the row's label to a failure, since all rows share the one expectation below.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.json.toJson().toStdString(), c.expected);
  }
}
