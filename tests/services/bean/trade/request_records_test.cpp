/*
 * Pins the exact JSON that the trade and option requests send, and checks that a generic reply
 * holder gives back the map it was built from. The requests are filled in first, then written
 * through toJson inside one table and compared with literal text. Key order, key spelling and
 * nulls for unset fields are all part of the comparison, so adding or reordering a field shows up
 * here.
 */
#include "services/bean/option/req_build_underlying_order.h"
#include "services/bean/option/req_search_inquiry_list.h"
#include "services/bean/option/req_submit_inquiry.h"
#include "services/bean/option/req_upload_option_file.h"
#include "services/bean/trade/json_map_holder.h"
#include "services/bean/trade/req_algo_order.h"
#include "services/bean/trade/req_min_change.h"
#include "services/bean/trade/req_stock_order_deal_list.h"
#include "services/bean/trade/req_stock_order_hz_list.h"
#include "services/bean/trade/req_stock_order_list.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

TEST(TradeRequests, WriteTheirKeysInOrderWithUnsetOnesAsNull) {
  ReqStockOrderList openOrders;
  openOrders.cancel = 1;
  openOrders.type = 1;
  // The values are positional, so they depend on the order in which the fields are declared. The
  // two empty braces leave trigger and triggerPrice unset, and both are written as null.
  ReqAlgoOrder twap{1, "10700", "2026-12-14 09:35", "2026-12-14 15:55", 2, "1", "1000", 2, {}, {}};
  // Copying the first order keeps the common fields equal, so the two expected texts differ only
  // in algoType and the two trigger keys.
  ReqAlgoOrder trigger = twap;
  trigger.algoType = 3;
  trigger.trigger = ">=";
  trigger.triggerPrice = "370";
  ReqSearchInquiryList one;
  one.id = 3001;
  ReqBuildUnderlyingOrder exercise;
  exercise.orderType = "2";
  exercise.id = "9101";
  ReqUploadOptionFile files;
  files.file = {UploadOptionFile{"a.pdf", "obj-1"}, UploadOptionFile{"b.pdf", "obj-2"}};
  files.id = 9101;

  struct Case {
    const char* what;
    OrderedJsonMap json;
    const char* expected;
  };
  // Unset and empty are different things in these texts: a field never filled is written as null,
  // while one filled with an empty string, like the summary's codeOrname or the inquiry's remark,
  // is written as "". The id 9007199254740993 is beyond what a double holds exactly, so it must be
  // written as an integer.
  const Case cases[] = {
      {"min change", ReqMinChange{9007199254740993}.toJson(), R"({"id":9007199254740993})"},
      {"open orders", openOrders.toJson(),
       R"({"cancel":1,"type":1,"startDate":null,"endDate":null,"codeOrname":null,"algoId":null})"},
      {"deals", ReqStockOrderDealList{"2026-12-01", "2026-12-14", "007"}.toJson(),
       R"({"startDate":"2026-12-01","endDate":"2026-12-14","codeOrname":"007"})"},
      {"summary", ReqStockOrderHzList{"2026-12-01", "2026-12-14", ""}.toJson(),
       R"({"startTime":"2026-12-01","endTime":"2026-12-14","codeOrname":""})"},
      {"twap", twap.toJson(),
       R"({"algoType":1,"name":"10700","startTime":"2026-12-14 09:35","endTime":"2026-12-14 15:55","priceType":2,)"
       R"("price":"1","num":"1000","tradeType":2,"trigger":null,"triggerPrice":null})"},
      {"trigger", trigger.toJson(),
       R"({"algoType":3,"name":"10700","startTime":"2026-12-14 09:35","endTime":"2026-12-14 15:55","priceType":2,)"
       R"("price":"1","num":"1000","tradeType":2,"trigger":">=","triggerPrice":"370"})"},
      {"one inquiry", one.toJson(), R"({"startTime":null,"endTime":null,"status":null,"id":3001,"codeOrName":null})"},
      {"inquiry", ReqSubmitInquiry{"10700", "100", "100%", "1M", "2", "1", "5", ""}.toJson(),
       R"({"commodityId":"10700","principal":"100","structs":"100%","timeLimit":"1M","optionStyle":"2",)"
       R"("optionCate":"1","exerciseDate":"5","remark":""})"},
      {"exercise order", exercise.toJson(),
       R"({"principal":null,"orderTime":null,"orderType":"2","priceType":null,"frozenFee":null,)"
       R"("inquiryItemUid":null,"commodityId":null,"id":"9101","ykMoney":null,"orderPrice":null,"optionRate":null,)"
       R"("principalEn":null,"cny":null})"},
      {"contract files", files.toJson(),
       R"({"file":[{"fileName":"a.pdf","url":"obj-1"},{"fileName":"b.pdf","url":"obj-2"}],"id":9101})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A std::string is compared so that gtest prints a mismatch as readable text and not as a list
    // of bytes.
    EXPECT_EQ(c.json.toJson().toStdString(), c.expected);
  }
}

namespace {
// The type passes itself to the base so that fromJson can return it, and it adds no fields, which
// leaves the test with the holder's own behaviour.
struct HeldReply : JsonMapHolder<HeldReply> {};
}  // namespace

TEST(ReplyHolders, GiveBackTheMapTheyWereBuiltFrom) {
  // The reply carries an additional key and a nested null, and both must come back, since the
  // holder keeps the whole map and not a chosen set of fields.
  const QByteArray reply =
      R"({"code":"0","data":[{"availableCredit":32000,"stockcode":"00700"}],"msg":"ok","extra":{"n":null}})";
  const auto pool = HeldReply::fromJson(QJsonDocument::fromJson(reply).object());
  ASSERT_TRUE(pool);
  // A parsed map keeps its keys sorted; that order comes back.
  EXPECT_EQ(pool->toJson().toJson(),
            R"({"code":"0","data":[{"availableCredit":32000,"stockcode":"00700"}],"extra":{"n":null},"msg":"ok"})");
  // Reading the written map once more must give an equal holder, so nothing is lost or altered
  // between the two forms.
  const auto again = HeldReply::fromJson(pool->toJson().toJsonObject());
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *pool);
}
