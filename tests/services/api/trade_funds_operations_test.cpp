/*
 * Checks the trade, funds, finance and bank card calls from both ends: what their callbacks
 * receive and what the broker was sent. A test starts a call through run(), which waits for the
 * first success or error, and then reads the probe and the recorded outcome of the path. Most
 * replies come from the broker's own routes and its seeded state; a RestSwitch replaces them where
 * a malformed or held reply is needed. The card test also reads the broker's funds state directly,
 * to learn the mailed code and to count the saved cards.
 */
#include "catalogue_walk_helpers.h"

#include "api_funds/funds_state.h"
#include "api_trade/trade_seed.h"
#include "rest/rest_params.h"
#include "services/api/bank_card_api.h"
#include "services/api/finance_api.h"
#include "services/api/golden_with_drop_api.h"
#include "services/api/trade_api.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QRegularExpression>

namespace {

using namespace CatalogueCalls;

// Used for the prefs, for the broker's session and for the expected "uid", so the three cannot
// drift apart.
constexpr qint64 kUser = 42;

// The REST client signed in as user 42 against the broker's own routes.
class TradeFundsApiTest : public RestClientFixture {
 protected:
  void SetUp() override {
    RestClientFixture::SetUp();
    // A skip or a fatal failure in the base SetUp ends that function alone, and `core` may not be
    // ready then.
    if (IsSkipped() || HasFatalFailure()) return;
    SharedPrefs::setString(QLatin1String(PrefKeys::kToken), QStringLiteral("trade-funds-token"));
    SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), kUser);
    core->openSession(QStringLiteral("trade-funds-token"), kUser);
    context = std::make_unique<QObject>();
  }
  void TearDown() override {
    // The context goes first, so a late reply has no receiver left while the base fixture is
    // shutting down.
    context.reset();
    RestClientFixture::TearDown();
  }

  // Waits for the first delivery of a call.
  template <typename Start>
  void run(Start start) {
    // Starts from a new probe, so the counts and error texts read after a run belong to that run
    // alone.
    probe = P();
    start(context.get());
    // Either outcome ends the wait, so callers still have to check which one it was. If the wait
    // runs out, ASSERT leaves just this function and the test goes on with both counts at zero.
    ASSERT_TRUE(waitUntil([&] { return probe.ok + probe.error > 0; }, kRoundTripBoundMs));
  }

  std::unique_ptr<QObject> context;
  P probe;
};

TEST_F(TradeFundsApiTest, TransferKeepsItsOwnUseridWhileUidIsTheSignedInUser) {
  ReqAccountTransfer accounts;
  // A text, while "uid" is expected as a number. The checks below compare typed values, so they
  // would notice if one replaced the other.
  accounts.userid = QStringLiteral("42");
  run([&](QObject* ctx) {
    GoldenWithDropApi::getTransferList(ctx, accounts, onOk<QJsonValue>(probe), onError(probe));
  });
  EXPECT_EQ(probe.ok, 1);
  auto checked = outcome(QStringLiteral("FinanceAppAPI/organ/queryOrganList"));
  ASSERT_TRUE(checked);
  EXPECT_EQ(checked->params.value("userid"), OrderedJsonValue("42"));
  EXPECT_EQ(checked->params.value("uid"), OrderedJsonValue(kUser));
  // The caller's own keys come before the ones the client adds, so "userid" has to lead the list.
  EXPECT_EQ(checked->params.keys().first(), "userid");

  // The transfer form's own map for the withdrawable amount.
  run([&](QObject* ctx) {
    // Here "userid" is 5001 while the signed-in user is 42, which proves that "uid" is not copied
    // from the form.
    GoldenWithDropApi::queryCanCashMoney(ctx, {{"userid", 5001}, {"currency", "USD"}}, onOk<FxCashModel>(probe),
                                         onError(probe));
  });
  EXPECT_EQ(probe.ok, 1);
  checked = outcome(QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest"));
  ASSERT_TRUE(checked);
  EXPECT_EQ(checked->params.value("userid"), OrderedJsonValue(5001));
  EXPECT_EQ(checked->params.value("uid"), OrderedJsonValue(kUser));
}

TEST_F(TradeFundsApiTest, PositionListSendsTodayykOneWhateverThePushValue) {
  // The push value must go out unchanged as "ispush", and "todayyk" must be 1 for each of them; 3
  // rules out that the value is reduced to a flag.
  for (const qint64 push : {0, 1, 3}) {
    SCOPED_TRACE(push);
    std::optional<RespStockPositionList> positions;
    run([&](QObject* ctx) {
      TradeApi::getTradePositionList(
          ctx,
          [&](const RespStockPositionList& r) {
            positions = r;
            probe.success();
          },
          push, onError(probe), false);
    });
    const auto checked = outcome(QStringLiteral("FinanceAppAPI/stock/queryStockHolding"));
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->params.value("ispush"), OrderedJsonValue(push));
    EXPECT_EQ(checked->params.value("todayyk"), OrderedJsonValue(1));
    ASSERT_TRUE(positions);
    QStringList codes;
    for (const StockPositionInfo& p : positions->data) codes << p.innerCode;
    // The short, suspended and other special holdings must be listed as well, and in this order,
    // so the client neither filters nor sorts.
    EXPECT_EQ(codes, (QStringList{TradeSeed::heldHongKong().innerCode, TradeSeed::heldUs().innerCode,
                                  TradeSeed::shortMainland().innerCode, TradeSeed::receipt().innerCode,
                                  TradeSeed::suspended().innerCode, TradeSeed::freeShares().innerCode}));
  }
}

TEST_F(TradeFundsApiTest, UnitAssetsAreTheWalletAndThreeCurrencyUnits) {
  std::optional<RespUnitAsset> assets;
  run([&](QObject* ctx) {
    TradeApi::getUnitAsset(
        ctx,
        [&](const RespUnitAsset& r) {
          assets = r;
          probe.success();
        },
        false);
  });
  ASSERT_TRUE(assets);
  QStringList units;
  for (const UnitAssetInfo& u : assets->data) units << QStringLiteral("%1 %2").arg(u.unitid).arg(u.currency);
  // HKD occurs twice, under the ids 0 and 1001, so a currency alone does not identify an entry.
  EXPECT_EQ(units, (QStringList{"0 HKD", "1001 HKD", "1002 CNH", "1003 USD"}));
}

TEST_F(TradeFundsApiTest, FinanceListIsEmptyUnlessTheDataIsAList) {
  const QString path = QStringLiteral("FinanceAppAPI/userApplyRecord/queryRecord");
  struct Case {
    QByteArray data;
    int records;  // -1: the error callback
  };
  // Builds a record with all the keys the model needs and varies the id alone, so the two records
  // can be told apart by their order.
  const auto contract = [](int id) {
    return QByteArray(R"({"id":)") + QByteArray::number(id) +
           R"(,"businessType":"3","accountNo":"1","leverRate":"1:2","yearRate":"6%","closeLine":"110%",)"
           R"("warnLine":"130%","effectMonth":"3","takeEffectDate":"","expireDate":"","status":"生效中",)"
           R"("statusVal":"effect","applyDate":"","enCreditCash":1,"enCreditCashCurrency":"HKD",)"
           R"("enRealCashCurrency":"HKD","stopCheckDate":"","stopSubmitDate":"","changeContractButton":1,)"
           R"("stopContractButton":1,"renewalType":1,"renewalTypeStr":""})";
  };
  // A record lacking a key fails the whole reply like an element that is no map.
  const Case cases[] = {{"null", 0},
                        {"{}", 0},
                        {"\"x\"", 0},
                        {"[]", 0},
                        {"[" + contract(2) + "," + contract(1) + "]", 2},
                        {"[1]", -1},
                        {R"([{"id":2}])", -1}};
  // Data that is no list counts as an empty list and succeeds. A list with one bad element fails
  // as a whole: "[1]" gives an error, not zero records.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.constData());
    core->setSwitch(path, RestSwitch::raw(QByteArray(R"({"code":"0","msg":"ok","data":)") + c.data + "}"));
    QList<FinanceRecordModel> records;
    run([&](QObject* ctx) {
      FinanceApi::getLFinanceList(
          ctx, {{"id", 7001}},
          [&](const QList<FinanceRecordModel>& r) {
            records = r;
            probe.success();
          },
          false, onError(probe));
    });
    if (c.records < 0) {
      EXPECT_EQ(probe.error, 1);
      // The envelope says code "0" in every case, so this code is made by the client when decoding
      // fails.
      EXPECT_EQ(probe.errorCode, "999999");
      continue;
    }
    EXPECT_EQ(probe.ok, 1);
    ASSERT_EQ(records.size(), c.records);
    if (c.records == 2) {
      // The reply puts id 2 before id 1, so a client that sorted by id would fail here.
      EXPECT_EQ(records[0].id, 2);
    }
  }
}

TEST_F(TradeFundsApiTest, UploadsNameTheirFileAsTheOperationSays) {
  run([&](QObject* ctx) {
    // The local file name differs from the name passed along, so the check below shows which of
    // the two is sent.
    TradeApi::uploadExcel(ctx, uploadFile(QStringLiteral("local.xlsx"), QByteArrayLiteral("PK\x03\x04sheet")),
                          QStringLiteral("询价.xlsx"), onOk<BaseResponse>(probe), onError(probe));
  });
  EXPECT_EQ(probe.ok, 1);
  auto request = recorder().waitForRequest(ServerKind::Rest, QStringLiteral("/FinanceAppAPI/option/queryPiceImport"));
  ASSERT_TRUE(request);
  auto checked = outcome(QStringLiteral("/FinanceAppAPI/option/queryPiceImport"));
  ASSERT_TRUE(checked && checked->file());
  EXPECT_EQ(checked->file()->fileName.value_or(QString()), QStringLiteral("询价.xlsx"));

  run([&](QObject* ctx) {
    TradeApi::uploadOptionFile(ctx, uploadFile(QStringLiteral("local.pdf"), QByteArray("%PDF-1.4\n")),
                               QStringLiteral("合同.pdf"), onOk<RespOptionFile>(probe), onError(probe));
  });
  EXPECT_EQ(probe.ok, 1);
  checked = outcome(QStringLiteral("FinanceAppAPI/upload/uploadFile"));
  ASSERT_TRUE(checked && checked->file());
  EXPECT_EQ(checked->file()->fileName.value_or(QString()), QStringLiteral("合同.pdf"));

  const QByteArray png("\x89PNG\r\n\x1a\n", 8);
  std::optional<RespUploadPicture> picture;
  run([&](QObject* ctx) {
    GoldenWithDropApi::getUploadPicture(
        ctx, uploadFile(QStringLiteral("receipt.png"), png),
        [&](const RespUploadPicture& r) {
          picture = r;
          probe.success();
        },
        onError(probe));
  });
  // The option file above went to the same path, so this must be the later request; the earlier
  // name would not fit the pattern.
  checked = outcome(QStringLiteral("FinanceAppAPI/upload/uploadFile"));
  ASSERT_TRUE(checked && checked->file());
  const QString name = checked->file()->fileName.value_or(QString());
  // The sent name is made by the client: 13 digits and ".jpg", whatever the local file is called.
  // The content stays as it was, even though the local name ends in ".png".
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}\\.jpg$")).match(name).hasMatch()) << name.toStdString();
  EXPECT_EQ(checked->file()->data, png);
  ASSERT_TRUE(picture);
  EXPECT_FALSE(picture->objectId.isEmpty());
}

// A mailed code is good for one successful use. The test saves a card with it, tries to delete the
// card with the same code, and then deletes it with a new one.
TEST_F(TradeFundsApiTest, CardsAreSavedAndRemovedOnlyWithTheMailedCode) {
  FundsState& funds = FundsState::of(broker());
  const qsizetype before = funds.cards().size();
  run([&](QObject* ctx) {
    BankCardApi::sendEmailCode(ctx, ReqSendVefCode{"demo@seldra.local", "2"}, onOk<BaseResponse>(probe),
                               onError(probe));
  });
  ASSERT_TRUE(funds.lastEmailCode());
  const QString code = *funds.lastEmailCode();

  ReqBankCard card;
  card.cardNo = QStringLiteral("6222000099998888");
  card.bankCode = QStringLiteral("012");
  card.branchName = QStringLiteral("北京西单支行");
  // One character longer than the mailed code, so it is wrong whatever that code is.
  card.code = code + QStringLiteral("9");
  run([&](QObject* ctx) { BankCardApi::bankCard(ctx, card, onOk<QJsonValue>(probe), onError(probe)); });
  EXPECT_EQ(probe.error, 1) << "a wrong code saves nothing";
  EXPECT_EQ(funds.cards().size(), before);

  // The same code now works, so the refused attempt above did not use it up.
  card.code = code;
  run([&](QObject* ctx) { BankCardApi::bankCard(ctx, card, onOk<QJsonValue>(probe), onError(probe)); });
  EXPECT_EQ(probe.ok, 1);
  QJsonValue listed;
  run([&](QObject* ctx) {
    BankCardApi::getBankCardList(
        ctx, ReqBankList{"1"},
        [&](const QJsonValue& data) {
          listed = data;
          probe.success();
        },
        onError(probe));
  });
  ASSERT_EQ(listed.toArray().size(), before + 1);
  // The new card is taken to be the last in the list, and the number check below confirms it.
  const QJsonObject saved = listed.toArray().last().toObject();
  EXPECT_EQ(saved.value("cardNoEdit").toString(), card.cardNo);

  run([&](QObject* ctx) {
    BankCardApi::sendEmailCode(ctx, ReqSendVefCode{"demo@seldra.local", "2"}, onOk<BaseResponse>(probe),
                               onError(probe));
  });
  // The list gives the id as a number, while the delete request takes it as text.
  const QString id = QString::number(saved.value("id").toInteger());
  run([&](QObject* ctx) {
    // `code` still holds the first code, spent when the card was saved. The new one is read from
    // the funds state just below.
    BankCardApi::deleteBankCard(ctx, ReqDeleteBankCard{id, code}, onOk<BaseResponse>(probe), onError(probe));
  });
  EXPECT_EQ(probe.error, 1) << "a used code is gone";
  run([&](QObject* ctx) {
    BankCardApi::deleteBankCard(ctx, ReqDeleteBankCard{id, *funds.lastEmailCode()}, onOk<BaseResponse>(probe),
                                onError(probe));
  });
  EXPECT_EQ(probe.ok, 1);
  EXPECT_EQ(funds.cards().size(), before);
}

TEST_F(TradeFundsApiTest, AreasKeepTheReplyOrderAndRefuseAnElementThatIsNoMap) {
  QStringList labels;
  run([&](QObject* ctx) {
    BankCardApi::getCountryCity(
        ctx, ReqCountryCity{"1"},
        [&](const QList<CityModel>& areas) {
          for (const CityModel& a : areas) labels << a.label;
          probe.success();
        },
        onError(probe));
  });
  ASSERT_GE(labels.size(), 2);
  EXPECT_EQ(labels.first(), "北京市");

  // The first element is a map and the second a plain text. The call must fail as a whole and not
  // deliver the one usable area.
  core->setSwitch(QStringLiteral("Customer/user/queryAreaList"),
                  RestSwitch::raw(R"({"code":"0","msg":"ok","data":[{"label":"a"},"b"]})"));
  run([&](QObject* ctx) {
    BankCardApi::getCountryCity(ctx, ReqCountryCity{"1"}, onOk<QList<CityModel>>(probe), onError(probe));
  });
  EXPECT_EQ(probe.error, 1);
  EXPECT_EQ(probe.errorCode, "999999");
}

TEST_F(TradeFundsApiTest, TheBrokerRefusesARequestWithoutItsKeys) {
  run([&](QObject* ctx) {
    TradeApi::getOptionPositionList(ctx, {{"otype", 0}}, onOk<RespOptionsPositionList>(probe), onError(probe));
  });
  EXPECT_EQ(probe.error, 1);
  EXPECT_EQ(probe.errorCode, RestParams::failureCode());
  // The expected code and text come from the broker's own helpers, so the test checks that the
  // refusal passes through the client unaltered.
  EXPECT_EQ(probe.errorMsg, RestParams::missingText(QStringLiteral("codeOrName")));
}

TEST_F(TradeFundsApiTest, ADeliveryToAGoneContextIsDropped) {
  const QString path = QStringLiteral("FinanceAppAPI/trade/queryRqList");
  core->setSwitch(path, RestSwitch::held());
  // Started without run(), which would wait for a delivery that must not come here.
  TradeApi::getTradePoolList(context.get(), onOk<RespTradePoolList>(probe), onError(probe));
  // The context goes while the server holds the call.
  ASSERT_TRUE(waitUntil([&] { return core->heldCount(path) == 1; }, kRoundTripBoundMs));
  context.reset();
  EXPECT_EQ(core->release(path), 1);
  // The loading indicator is dismissed even though the context is gone. It is the sign that the
  // released reply has been handled, so the zero count below means something.
  ASSERT_TRUE(waitUntil([&] { return loading.calls.contains(QStringLiteral("dismiss")); }, kRoundTripBoundMs));
  drainEvents();
  EXPECT_EQ(probe.ok + probe.error, 0);
}

}  // namespace
