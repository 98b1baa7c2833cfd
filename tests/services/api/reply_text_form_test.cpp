#include "../../utils/http/rest_client_fixture.h"

#include "services/api/api_forms.h"
#include "services/bean/trade/resp_stock_order_deal_list.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QJsonDocument>

namespace {

const QString kDealPath = QStringLiteral("FinanceAppAPI/stock/queryStockDeal");

QByteArray dealText(int i, const QByteArray& tradeNums = {}) {
  return R"({"dealNo":)" + QByteArray::number(800000 + i) +
         R"(,"contractNo":"00700","tradeFlag":1,"tradeFlagStr":"买入","tradeNums":)" +
         (tradeNums.isEmpty() ? QByteArray::number(100 + i) : tradeNums) +
         R"(,"sxf":5.5,"tradePrice":320.4,"yk":-12.5,"tradeTime":"2026-03-05 10:00:30","contractName":"海港科技",)"
         R"("currency":"HKD","marketCode":"103","marketType":1,"stockId":70,"innerCode":"00700_XHKG"})";
}

// A reply of `rows` deals led by `head`; the last deal's "tradeNums" written as `lastNums` when given.
QByteArray dealReply(const QByteArray& head, int rows, const QByteArray& lastNums = {}) {
  QByteArray out = head + R"("data":[)";
  for (int i = 0; i < rows; ++i) {
    if (i) out += ',';
    out += dealText(i, i == rows - 1 ? lastNums : QByteArray());
  }
  return out + "]}";
}

// Enough deals for a body decoded on a worker.
const int kManyRows = int(2 * HttpManager::kDecodeAwayBytes / dealText(0).size());

}  // namespace

class ReplyTextFormTest : public RestClientFixture {
 protected:
  // Serves `body` raw on the deal path and runs the form; the calls seen.
  QStringList run(const QByteArray& body, std::optional<RespStockOrderDealList>* record = nullptr) {
    core->setSwitch(kDealPath, RestSwitch::raw(body));
    QStringList seen;
    loading.calls.clear();
    HttpManager::TextForm form = ApiForms::replyRecordFromText<RespStockOrderDealList>(
        [&seen, record](const RespStockOrderDealList& r) {
          seen << QStringLiteral("ok:%1").arg(r.data.size());
          if (record) *record = r;
        },
        [&seen](const BaseResponse& e) { seen << QStringLiteral("error:") + e.code + u'/' + e.msg; });
    HttpManager::getInstance()->post(nullptr, kDealPath, true, {}, std::move(form));
    EXPECT_TRUE(waitUntil([&] { return loading.calls.endsWith(QStringLiteral("dismiss")); }, kRoundTripBoundMs));
    drainEvents();
    return seen;
  }
};

// The form answers as replyRecord does for the same reply, whether the reply
// is read on the GUI thread (small) or on a worker (large), and whether the
// text reader takes the text or leaves it to the usual decoder.
TEST_F(ReplyTextFormTest, AnswersAsTheDecodedReplyFormWould) {
  const QByteArray ok = R"({"code":"0","msg":"ok",)";
  const struct {
    const char* what;
    QByteArray head;
    QByteArray lastNums;  // the last deal's "tradeNums" literal
    QString expectedOk;   // "" : an error is expected
    QString expectedError;
  } cases[] = {
      {"a list", ok, {}, "ok", {}},
      {"a wrong type drops the reply", ok, R"("100")", {}, "error:999999/未知错误"},
      {"an integer above 2^53 is exact", ok, "9007199254740993", "ok", {}},
      {"a text the reader leaves to the usual decoder",
       R"({"code":"0","msg":"a)"
       "\x01"
       R"(",)",
       {},
       "ok",
       {}},
      {"a business failure", R"({"code":"7","msg":"忙",)", {}, {}, "error:7/忙"},
      {"a code written with a fraction", R"({"code":0.0,"msg":"m",)", {}, {}, "error:0.0/m"},
      {"an integer code", R"({"code":200,)", {}, "ok", {}},
  };
  for (const int rows : {3, kManyRows}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", rows " + std::to_string(rows));
      const QByteArray body = dealReply(c.head, rows, c.lastNums);
      std::optional<RespStockOrderDealList> record;
      const QStringList seen = run(body, &record);
      if (c.expectedOk.isEmpty()) {
        EXPECT_EQ(seen, QStringList{c.expectedError});
        continue;
      }
      ASSERT_EQ(seen, QStringList{QStringLiteral("ok:%1").arg(rows)});
      const auto decoded = RespStockOrderDealList::fromJson(QJsonDocument::fromJson(body).object());
      ASSERT_TRUE(decoded);
      EXPECT_EQ(record->data, decoded->data);
      EXPECT_EQ(record->code, decoded->code);
      EXPECT_EQ(record->msg, decoded->msg);
    }
  }
  EXPECT_EQ(run("not json"), QStringList{"error:999999/未知错误"});
}

// A login-expiry code ends the session and never completes; the console
// shows the envelope and the body's size, never the deals.
TEST_F(ReplyTextFormTest, ExpiryEndsTheSessionAndTheConsoleShowsOnlyTheEnvelope) {
  SharedPrefs::setBool(QLatin1String(PrefKeys::kEmailLogin), true);  // signed in
  EXPECT_EQ(run(dealReply(R"({"code":"000002","msg":"expired",)", kManyRows)), QStringList());
  EXPECT_EQ(sessionEnd.calls, (QStringList{"endTradeSession", "endQuoteSession"}));
  console.clear();
  const QByteArray body = dealReply(R"({"code":"0","msg":"ok","token":"secret-token",)", kManyRows);
  ASSERT_EQ(run(body), QStringList{QStringLiteral("ok:%1").arg(kManyRows)});
  const QString printed = consoleText();
  EXPECT_TRUE(printed.contains(QStringLiteral("BODY LENGTH: %1").arg(body.size()))) << printed.toStdString();
  EXPECT_FALSE(printed.contains(QStringLiteral("secret-token")));
  EXPECT_FALSE(printed.contains(QStringLiteral("00700_XHKG")));
}
