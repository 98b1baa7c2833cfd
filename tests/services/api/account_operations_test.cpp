/*
 * Drives account calls of CommonApi, LoginApi and MineApi against a local broker and checks the
 * callbacks, the recorded requests and the log lines. A call returns before its reply arrives, so
 * a test starts it, waits in waitUntil until the callback has filled a captured variable, and then
 * looks at the result. Where silence is expected there is no callback to wait for, so the test
 * waits for the request to be recorded and calls settle before it checks. A switch set on the core
 * before the call replaces the normal answer of that path.
 */
#include "account_api_fixture.h"

#include "services/api/login_api.h"
#include "services/api/mine_api.h"

namespace {

class AccountOperationsTest : public AccountApiTest {};

TEST_F(AccountOperationsTest, RatesArriveInTheServersOrderWithTheRepeatedName) {
  std::optional<RespRate> rates;
  CommonApi::queryRate(context.get(), [&rates](const RespRate& r) { rates = r; });
  // A fatal assertion, because the lines below dereference the optional and must not run while it
  // is still empty.
  ASSERT_TRUE(waitUntil([&] { return rates.has_value(); }));
  QStringList names;
  for (const RateInfo& rate : rates->data) names << rate.name;
  // RATE_USD_HKD_STOCK_BUY is both the first and the last of the eleven names, so sorting the
  // rates or keying them by name would break this comparison.
  EXPECT_EQ(names, (QStringList{"RATE_USD_HKD_STOCK_BUY", "RATE_USD_HKD_STOCK_SELL", "RATE_CNH_HKD_STOCK_BUY",
                                "RATE_CNH_HKD_STOCK_SELL", "RATE_CNY_HKD_STOCK_BUY", "RATE_CNY_HKD_STOCK_SELL",
                                "RATE_CNY_CNH_STOCK_BUY", "RATE_CNY_CNH_STOCK_SELL", "RATE_USD_CNY_STOCK_BUY",
                                "RATE_USD_CNY_STOCK_SELL", "RATE_USD_HKD_STOCK_BUY"}));
  EXPECT_EQ(rates->data.first().value, QStringLiteral("7.8123"));
  // This call passes no overlay argument and the overlay stays untouched; the next test passes
  // ApiPost::kOverlay and gets one show and one dismiss.
  EXPECT_TRUE(loading.calls.isEmpty());
  EXPECT_TRUE(logLines().contains(QStringLiteral("汇率接口数据解析成功，返回正确")));
}

TEST_F(AccountOperationsTest, RateTransportFailureLogsInOrderAndReachesOnError) {
  const QString path = QStringLiteral("FinanceAppAPI/trade/queryRate");
  core->setSwitch(path, RestSwitch::drop());
  std::optional<BaseResponse> error;
  CommonApi::queryRate(
      context.get(), [](const RespRate&) { ADD_FAILURE() << "success on a failure"; },
      [&error](const BaseResponse& e) { error = e; }, ApiPost::kOverlay);
  ASSERT_TRUE(waitUntil([&] { return error.has_value(); }));
  // A dropped request brings no code to read, so the envelope with 999999 is built on the client's
  // side.
  EXPECT_EQ(error->code, QStringLiteral("999999"));
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
  const QStringList lines = logLines();
  // The "data received" line is expected even though the transport failed, because the failure
  // goes on through the same reply handling as an envelope. Its msg therefore ends both the
  // transport line and the last line. The whole list is compared, so an extra or moved line fails
  // too.
  const QStringList expected{QStringLiteral("开始调用汇率接口"), HttpManager::logPathLabel() + path,
                             HttpManager::logFailureLabel() + error->msg,
                             QStringLiteral("成功获取汇率接口数据，开始解析"),
                             QStringLiteral("汇率接口数据解析成功，返回错误：") + error->msg};
  EXPECT_EQ(lines, expected);
}

TEST_F(AccountOperationsTest, HWithoutOnErrorCallsNothingOnAFailure) {
  core->setSwitch(QStringLiteral("FinanceAppAPI/trade/queryRate"), RestSwitch::failure("1", "no rates"));
  core->setSwitch(QStringLiteral("FinanceAppAPI/version/queryAppVersion"), RestSwitch::failure("1", "no version"));
  int calls = 0;
  CommonApi::queryRate(context.get(), [&calls](const RespRate&) { ++calls; });
  MineApi::updateVersion(context.get(), [&calls](const RespUpdateVersion&) { ++calls; });
  // Waiting for both requests and then settling matters: without it calls could be 0 just because
  // no reply had come yet.
  ASSERT_TRUE(recorder().waitForRequestCount(2));
  settle();
  EXPECT_EQ(calls, 0);
  // The log line proves that the failed reply was handled, so the zero above means silence and not
  // a lost reply.
  EXPECT_TRUE(logLines().contains(QStringLiteral("汇率接口数据解析成功，返回错误：no rates")));
}

TEST_F(AccountOperationsTest, RateRecordThatCannotBeBuiltTakesTheFailurePath) {
  // "value" as a number: the whole reply fails.
  core->setSwitch(QStringLiteral("FinanceAppAPI/trade/queryRate"),
                  RestSwitch::raw(R"({"code":"0","msg":"ok","data":[{"name":"RATE_USD_HKD_STOCK_BUY","value":7.8}]})"));
  std::optional<BaseResponse> error;
  CommonApi::queryRate(context.get(), [](const RespRate&) { ADD_FAILURE(); },
                       {[&error](const BaseResponse& e) { error = e; }});
  ASSERT_TRUE(waitUntil([&] { return error.has_value(); }));
  // The reply itself said "0". The code is 999999 because the failed build of the record replaces
  // the envelope.
  EXPECT_EQ(error->code, QStringLiteral("999999"));
}

TEST_F(AccountOperationsTest, SelectListsAreSignedCarryNoQueryNoTokenAndKeepBanksAndCountries) {
  std::optional<RespRegisterEnumList> lists;
  LoginApi::getRegisterEnum(context.get(), [&lists](const RespRegisterEnumList& l) { lists = l; });
  ASSERT_TRUE(waitUntil([&] { return lists.has_value(); }));
  ASSERT_TRUE(lists->data);
  EXPECT_FALSE(lists->data->banktype.isEmpty());
  EXPECT_GE(lists->data->countrytype.size(), 16);
  // The recorder knows a path as it was on the wire, with the leading "/", while setSwitch and
  // outcome take it without one.
  const auto request =
      recorder().waitForRequest(ServerKind::Rest, QStringLiteral("/Customer/openaccount/v1/loadSelectList"));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "GET");
  EXPECT_TRUE(request->query.isEmpty());
  EXPECT_FALSE(request->hasHeader("token"));
  const auto checked = outcome(QStringLiteral("Customer/openaccount/v1/loadSelectList"));
  ASSERT_TRUE(checked);
  EXPECT_TRUE(checked->signatureOk);
  const QStringList lines = logLines();
  EXPECT_LT(lines.indexOf(QStringLiteral("开始调用字典接口")),
            lines.indexOf(QStringLiteral("成功获取字典接口数据，开始解析")));
  EXPECT_TRUE(lines.contains(QStringLiteral("字典接口数据解析成功")));
}

TEST_F(AccountOperationsTest, SelectListFailureLogsAndReachesOnlyTheFailureCallback) {
  core->setSwitch(QStringLiteral("Customer/openaccount/v1/loadSelectList"), RestSwitch::failure("1", "busy"));
  bool called = false;
  QStringList failures;
  LoginApi::getRegisterEnum(
      context.get(), [&called](const RespRegisterEnumList&) { called = true; },
      [&failures](const BaseResponse& e) { failures.append(e.msg); });
  // The log line and the callback are awaited separately, so the test does not depend on which of
  // them comes first.
  EXPECT_TRUE(waitUntil([&] { return logLines().contains(QStringLiteral("字典接口数据解析失败，busy")); }, 5000));
  EXPECT_TRUE(waitUntil([&] { return !failures.isEmpty(); }));
  // Comparing with a one-element list also catches a failure that is delivered twice.
  EXPECT_EQ(failures, QStringList{QStringLiteral("busy")});
  EXPECT_FALSE(called);
}

TEST_F(AccountOperationsTest, EmailCodeGivesTrueEvenWithDataAndTheBrokerKeepsTheCode) {
  std::optional<bool> sent;
  CommonApi::sendEmailCaptcha(
      context.get(), QString::fromLatin1(DemoAccount::kEmail), [&sent](bool v) { sent = v; },
      [](const BaseResponse& e) { ADD_FAILURE() << e.msg.toStdString(); });
  ASSERT_TRUE(waitUntil([&] { return sent.has_value(); }));
  EXPECT_TRUE(*sent);
  EXPECT_TRUE(mailedCode(QString::fromLatin1(DemoAccount::kEmail)));
  const auto checked = outcome(QStringLiteral("FinanceAppAPI/user/sendMessage"));
  ASSERT_TRUE(checked);
  EXPECT_EQ(checked->params.value(QStringLiteral("email")).toString(), QString::fromLatin1(DemoAccount::kEmail));
  // Unlike queryRate, this wrapper shows the overlay although the call does not ask for it.
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
}

TEST_F(AccountOperationsTest, GoneContextDropsTheRatesButTheLinesAreWritten) {
  bool called = false;
  CommonApi::queryRate(context.get(), [&called](const RespRate&) { called = true; });
  // The context is destroyed before the test waits for anything, so the reply finds its receiver
  // gone. Delivery is tied to the context, logging is not: the callback stays silent while the
  // success line is still written.
  context.reset();
  ASSERT_TRUE(recorder().waitForRequestCount(1));
  settle();
  EXPECT_FALSE(called);
  EXPECT_TRUE(logLines().contains(QStringLiteral("汇率接口数据解析成功，返回正确")));
}

}  // namespace
