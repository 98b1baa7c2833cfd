/*
 * Checks how a local broker takes deposits, by two paths. In the first, a receipt is uploaded, its
 * object_id goes into a notice, and the accepted notice consumes the receipt and adds a pending
 * row to the cash flow. In the second, an order returns the address of a payment page, and opening
 * that page credits the cash and sends a push. Uploads live in UploadStore per customer, cash
 * lives in TradeBook, and the fixture records pushes so that tests can count them.
 */
#include "broker/broker_rest_fixture.h"

#include "api_account/demo_users.h"
#include "api_funds/funds_demo_data.h"
#include "api_funds/funds_state.h"
#include "api_funds/upload_store.h"
#include "api_trade/trade_book.h"
#include "local_broker.h"

#include <QJsonArray>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

const QString kDepositUpload = QStringLiteral("FinanceAppAPI/upload/uploadFile");
const QString kDepositNotice = QStringLiteral("FinanceAppAPI/charge/xianxia");
const QString kDepositOrder = QStringLiteral("FinanceAppAPI/charge/submitOrder");
const QString kDepositFlows = QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow");
constexpr qint64 kDepositUser = 42;
constexpr qint64 kDepositOther = DemoUsers::kOrganId;

// The eight-byte PNG signature followed by filler: 64 gives 56 filler bytes. It is no decodable
// picture, but the routes under test go by the first bytes. The size must be at least 8.
QByteArray pngBytes(qsizetype size = 64) {
  QByteArray bytes("\x89PNG\r\n\x1A\n", 8);
  bytes.append(QByteArray(size - bytes.size(), 'p'));
  return bytes;
}

}  // namespace

class DepositRoutesTest : public BrokerRestFixture {
 protected:
  void SetUp() override {
    BrokerRestFixture::SetUp();
    // Set after the base SetUp, which has to have the broker ready. The payload is dropped;
    // recipient and type are enough for the tests.
    TradeBook::of(broker()).setPusher([this](qint64 uid, quint8 type, const QByteArray&) {
      pushes.append({uid, type});
    });
  }

  QJsonObject upload(const QString& name, const QByteArray& bytes, qint64 uid = kDepositUser) {
    return call(uploadRequest(kDepositUpload, name, bytes, uid));
  }
  // The name ends in .jpg whatever the bytes are, so the content alone makes an upload a picture
  // or a PDF. A refused upload has no object_id and gives an empty string.
  QString uploadedId(const QByteArray& bytes = pngBytes(), qint64 uid = kDepositUser) {
    return upload(QStringLiteral("1765791234567.jpg"), bytes, uid)
        .value("data")
        .toObject()
        .value("object_id")
        .toString();
  }
  // Reads the card from the shared state directly, so these tests do not depend on the card list
  // route.
  qint64 firstCard(qint64 uid = kDepositUser) {
    return FundsState::of(broker()).cards(uid).at(0).toObject().value("id").toInteger();
  }
  // A notice that is valid by default, given a good picture; tests override one argument to spoil
  // it. The files argument is a comma-separated list of object ids, and the card is always the
  // default user's. In the resulting rows cyn 2 appears as HKD and cyn 4 as CNH.
  OrderedJsonMap notice(const QString& files, const QString& money = QStringLiteral("1234.50"), qint64 cyn = 2,
                        const QString& target = QStringLiteral("USD")) {
    return {{"bankid", firstCard()}, {"cyn", cyn}, {"money", money}, {"files", files}, {"targetCurrency", target}};
  }
  QJsonArray depositRows() {
    return data(kDepositFlows, {{"startDate", "2026-12-15"}, {"endDate", "2026-12-15"}, {"type", 3}}).toArray();
  }
  // Upload replies carry the number 0 while others carry strings such as "000002". Going through
  // QVariant turns both into text, where a plain toString() would give an empty string for the
  // number.
  static QString code(const QJsonObject& reply) { return reply.value("code").toVariant().toString(); }

  QList<QPair<qint64, quint8>> pushes;
};

TEST_F(DepositRoutesTest, AcceptsPicturesAndPdfsByTheirFirstBytesWithinTheirLimits) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool accepted;
  };
  const qint64 mib = 1024 * 1024;
  // The size limit depends on the detected kind. A picture may be exactly 10 MiB and one byte more
  // is refused, while a 15 MiB PDF passes. The last PDF is 20 MiB of filler plus its nine-byte
  // header, so it lies just over its own limit.
  const Case cases[] = {
      {"png", pngBytes(), true},
      {"jpeg", QByteArray("\xFF\xD8\xFF\xE0jfif", 8), true},
      {"gif", QByteArray("GIF89a..."), true},
      {"bmp", QByteArray("BM......"), true},
      {"pdf", QByteArray("%PDF-1.7\n"), true},
      {"text named .jpg", QByteArray("just text"), false},
      {"empty", QByteArray(), false},
      {"picture of exactly 10 MiB", pngBytes(10 * mib), true},
      {"picture over 10 MiB", pngBytes(10 * mib + 1), false},
      {"pdf of 15 MiB", QByteArray("%PDF-1.4\n") + QByteArray(15 * mib, 'x'), true},
      {"pdf over 20 MiB", QByteArray("%PDF-1.4\n") + QByteArray(20 * mib, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype before = UploadStore::of(broker()).stored().size();
    // The same path-like name goes with every case. It must be kept word for word as data and must
    // not find its way into the object id.
    const QJsonObject reply = upload(QStringLiteral("../../receipt.jpg"), c.bytes);
    if (c.accepted) {
      // Compared as a JSON value and not through code(), because here the numeric type matters
      // too.
      EXPECT_EQ(reply.value("code"), QJsonValue(0));
      const QJsonObject d = reply.value("data").toObject();
      // QJsonObject returns its keys sorted, so the expected list must stay alphabetical.
      EXPECT_EQ(d.keys(), (QStringList{"fileName", "object_id", "url"}));
      EXPECT_FALSE(d.value("object_id").toString().contains("receipt"));
      EXPECT_TRUE(d.value("url").toString().startsWith(broker().baseUrl(ServerKind::Rest)));
      EXPECT_FALSE(reply.value("message").toString().isEmpty());
      ASSERT_EQ(UploadStore::of(broker()).stored().size(), before + 1);
      const UploadStore::Stored& s = UploadStore::of(broker()).stored().constLast();
      EXPECT_EQ(s.fileName, "../../receipt.jpg");
      EXPECT_EQ(s.size, c.bytes.size());
      EXPECT_EQ(s.uid, kDepositUser);
    } else {
      EXPECT_NE(code(reply), "0");
      EXPECT_FALSE(reply.value("msg").toString().isEmpty());
      // The error text appears under both keys, and the two have to agree.
      EXPECT_EQ(reply.value("msg"), reply.value("message"));
      EXPECT_EQ(UploadStore::of(broker()).stored().size(), before);
    }
  }
}

// Uploads nobody takes pile up no further than the customer's cap: the
// oldest go first, and another customer's stay.
TEST_F(DepositRoutesTest, OneCustomersUploadsStayWithinHisCapOldestFirst) {
  // Uploaded before all the others, so it is the oldest file in the store. If eviction went by age
  // across customers, this one would go first; its survival at the end shows the cap is counted
  // per customer.
  const QString theirs = uploadedId(pngBytes(), kDepositOther);
  // Nine bytes are taken off for the header, so the file is exactly at the PDF limit and still
  // accepted.
  const QByteArray largest = QByteArray("%PDF-1.4\n") + QByteArray(UploadStore::kMaxPdfBytes - 9, 'x');
  QStringList mine;
  for (int i = 0; i < 5; ++i) {
    const QJsonObject reply = upload(QStringLiteral("agreement.pdf"), largest);
    ASSERT_EQ(reply.value("code"), QJsonValue(0)) << i;
    mine << reply.value("data").toObject().value("object_id").toString();
  }
  const UploadStore& store = UploadStore::of(broker());
  EXPECT_LE(store.bytesOf(kDepositUser), UploadStore::kMaxBytesPerCustomer);
  // Five uploads of the largest size leave three: the first two are dropped and indexes 2 to 4
  // remain.
  EXPECT_EQ(store.bytesOf(kDepositUser), 3 * largest.size());
  EXPECT_FALSE(store.find(mine[0]));
  EXPECT_FALSE(store.find(mine[1]));
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(store.find(mine[i])) << i;
  EXPECT_TRUE(store.isPictureOf(kDepositOther, theirs));
  // Nor do the broker's logs keep every upload whole for its run.
  ASSERT_FALSE(core().outcomes().last().files.isEmpty());
  // The logged copy is cut to its first bytes, although the upload itself was stored whole.
  EXPECT_EQ(core().outcomes().last().files.first().data, largest.left(RestCore::kMaxLoggedFileBytes));
  HttpRequest recorded = uploadRequest(kDepositUpload, QStringLiteral("agreement.pdf"), largest);
  // Handed straight to the recorder without being sent, which leaves the store as it was. The cut
  // applies to the whole multipart body, not just to the file in it.
  recorder().recordRequest(recorded);
  EXPECT_EQ(recorder().requests().last().body, recorded.body.left(BrokerRecorder::kMaxRecordedBodyBytes));
}

TEST_F(DepositRoutesTest, AnUploadWithoutAFileOrOfAnotherSessionIsRefused) {
  HttpRequest r = uploadRequest(kDepositUpload, "a.jpg", pngBytes());
  // Renames the form field, so the bytes are still present but not under the name the route reads.
  r.body.replace("name=\"file\"", "name=\"other\"");
  EXPECT_NE(code(call(r)), "0");
  // Built while the session is still open, so the request carries a token that was good until the
  // next line closes it.
  HttpRequest foreign = uploadRequest(kDepositUpload, "a.jpg", pngBytes());
  core().closeSession(tokenOf(kDepositUser));
  EXPECT_EQ(code(call(foreign)), "000002");
  EXPECT_TRUE(UploadStore::of(broker()).stored().isEmpty());
}

TEST_F(DepositRoutesTest, AnAcceptedNoticeListsAPendingDepositRow) {
  const QString first = uploadedId();
  const QString second = uploadedId();
  ASSERT_FALSE(first.isEmpty());
  // Identical bytes uploaded twice must still get two ids, since each upload is consumed on its
  // own.
  ASSERT_NE(first, second);
  const qsizetype rowsBefore = depositRows().size();
  ASSERT_EQ(code(call(kDepositNotice, notice(first + "," + second))), "0");
  const QJsonArray rows = depositRows();
  ASSERT_EQ(rows.size(), rowsBefore + 1);
  // Newest rows come first, so the new deposit is at index 0 however many rows the demo data
  // already holds.
  const QJsonObject row = rows.at(0).toObject();
  EXPECT_EQ(row.value("type").toInteger(), 3);
  EXPECT_EQ(row.value("statusStr").toString(), "待审核");
  // The amount stays text, which keeps the trailing zero of 1234.50.
  EXPECT_EQ(row.value("money").toString(), "1234.50");
  EXPECT_EQ(row.value("currency").toString(), "HKD");
  EXPECT_EQ(row.value("targetCurrency").toString(), "USD");
  EXPECT_EQ(row.value("direction").toInteger(), 1);
  // The notice took both receipts: the store holds them no more, and they serve no second notice.
  EXPECT_FALSE(UploadStore::of(broker()).find(first));
  EXPECT_FALSE(UploadStore::of(broker()).find(second));
  EXPECT_EQ(call(kDepositNotice, notice(second, "5", 4, "CNH")).value("msg").toString(), "凭证不存在");
  // One picture is enough.
  EXPECT_EQ(code(call(kDepositNotice, notice(uploadedId(), "5", 4, "CNH"))), "0");
  EXPECT_EQ(depositRows().at(0).toObject().value("currency").toString(), "CNH");
}

TEST_F(DepositRoutesTest, ANoticeIsRefusedForAnythingButTheUsersOwnPicturesCardAndAmounts) {
  const QString mine = uploadedId();
  // A PDF is accepted as an upload but does not count as a receipt for a notice.
  const QString pdf = uploadedId(QByteArray("%PDF-1.7\n"));
  const QString theirs = uploadedId(pngBytes(), kDepositOther);
  OrderedJsonMap foreignCard = notice(mine);
  foreignCard.insert("bankid", firstCard(kDepositOther));
  // Each body departs from an acceptable notice in its receipts, card, currencies or amount.
  // Amounts must be positive, without separators, and have at most two decimals: 1.234 is refused
  // where 1234.50 passes in the test above.
  const struct {
    const char* name;
    OrderedJsonMap body;
  } cases[] = {
      {"another user's picture", notice(mine + "," + theirs)},
      {"a PDF", notice(pdf)},
      {"an unknown id", notice("obj-1")},
      {"no id", notice("")},
      {"three ids", notice(mine + "," + mine + "," + mine)},
      {"another user's card", foreignCard},
      {"cyn 1", notice(mine, "100", 1)},
      {"target EUR", notice(mine, "100", 2, "EUR")},
      {"money 0", notice(mine, "0")},
      {"money 0.00", notice(mine, "0.00")},
      {"money with a separator", notice(mine, "1,000")},
      {"money with three decimals", notice(mine, "1.234")},
      {"money negative", notice(mine, "-5")},
  };
  const qsizetype rowsBefore = depositRows().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QJsonObject reply = call(kDepositNotice, c.body);
    EXPECT_NE(code(reply), "0");
    EXPECT_FALSE(reply.value("msg").toString().isEmpty());
  }
  // Compared with the count before the loop, so a refusal that still added a row would show.
  EXPECT_EQ(depositRows().size(), rowsBefore);
}

TEST_F(DepositRoutesTest, TheReceivingAccountIsHtmlWithAPictureOnTheBrokersOwnAddress) {
  const QString html = data(QStringLiteral("FinanceAppAPI/config/queryBankConfig"), {}).toString();
  EXPECT_TRUE(html.contains("<table>"));
  // The base address already ends in a slash, so the leading one of the picture path is dropped
  // before joining.
  EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"") + broker().baseUrl(ServerKind::Rest) +
                            QString::fromLatin1(FundsDemoData::kReceivingPicturePath).mid(1)));
}

TEST_F(DepositRoutesTest, ChannelsCarryEveryKeyInItsTypeAndTheRateIsAFractionalNumber) {
  const QJsonArray channels = data(QStringLiteral("FinanceAppAPI/charge/queryChargeChannel"), {}).toArray();
  QList<qint64> enabled, disabled;
  for (const QJsonValue& v : channels) {
    const QJsonObject c = v.toObject();
    EXPECT_EQ(c.keys(), (QStringList{"enable", "id", "mark", "max", "min", "name", "tips"}));
    EXPECT_TRUE(c.value("enable").isDouble() && c.value("id").isDouble() && c.value("max").isDouble() &&
                c.value("min").isDouble());
    EXPECT_TRUE(c.value("mark").isString() && c.value("name").isString() && c.value("tips").isString());
    (c.value("enable").toInteger() == 1 ? enabled : disabled).append(c.value("id").toInteger());
  }
  // The order tests below rely on channel 5 being open.
  EXPECT_TRUE(enabled.contains(5));
  EXPECT_FALSE(disabled.isEmpty());
  const QJsonValue rate = data(QStringLiteral("FinanceAppAPI/charge/queryUsdRate"), {});
  ASSERT_TRUE(rate.isDouble());
  // A number equals its floor only when it is whole, so this demands a real fraction in the rate.
  EXPECT_NE(rate.toDouble(), std::floor(rate.toDouble()));
}

TEST_F(DepositRoutesTest, AnOrderIsRefusedUnlessItsChannelAmountAndProtocolAreValid) {
  const auto order = [](qint64 type, const QString& money, const QString& proto = {}) {
    return OrderedJsonMap{{"protoval", proto}, {"source", "app"}, {"money", money}, {"ordertype", type}};
  };
  // Channels 1 and 5 are both accepted after the loop, so the cases that use them fail on the
  // amount or the protocol alone.
  const struct {
    const char* name;
    OrderedJsonMap body;
  } cases[] = {
      {"disabled channel", order(3, "100")},
      {"unknown channel", order(9, "100")},
      {"zero", order(1, "0")},
      {"decimals", order(1, "12.5")},
      {"separator", order(1, "1,000")},
      {"empty", order(1, "")},
      {"channel 5 without protocol", order(5, "100")},
      {"channel 5 with another protocol", order(5, "100", "BTC")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QJsonObject reply = call(kDepositOrder, c.body);
    EXPECT_NE(code(reply), "0");
    EXPECT_FALSE(reply.value("msg").toString().isEmpty());
  }
  // Another channel takes whatever protocol travels with it.
  EXPECT_EQ(code(call(kDepositOrder, order(1, "100", "TRC20"))), "0");
  // Lower case is accepted for the protocol.
  EXPECT_EQ(code(call(kDepositOrder, order(5, "100", "matic"))), "0");
}

TEST_F(DepositRoutesTest, OpeningThePaymentPagePaysTheOrderOnceAndPushesTheAssetChange) {
  const QString address =
      data(kDepositOrder, {{"protoval", "TRC20"}, {"source", "app"}, {"money", "1000"}, {"ordertype", 5}}).toString();
  const QUrl url(address);
  ASSERT_TRUE(address.startsWith(broker().baseUrl(ServerKind::Rest))) << address.toStdString();
  TradeBook& trades = TradeBook::of(broker());
  const double before = trades.unitFor(kDepositUser, "CNH")->cash;
  // Opens the page as a browser would, with only a path and a query. The order is found by the
  // query alone, and the reply text tells the outcomes apart.
  const auto open = [&](const QString& query) {
    HttpRequest get;
    get.method = "GET";
    get.path = url.path();
    get.query = query;
    return QString::fromUtf8(broker().routes().dispatch(get).body);
  };
  // Placing the order must not push anything yet; only the payment does.
  EXPECT_TRUE(pushes.isEmpty());
  EXPECT_TRUE(open(url.query()).contains("支付成功"));
  // An order of 1000 adds 7230 to the CNH cash, which is a rate of 7.23.
  EXPECT_DOUBLE_EQ(trades.unitFor(kDepositUser, "CNH")->cash, before + 7230);
  ASSERT_EQ(pushes.size(), 1);
  EXPECT_EQ(pushes.at(0), (QPair<qint64, quint8>{kDepositUser, 16}));
  // Opening the same address again reports the order as already paid. The checks at the end
  // confirm that neither this nor the guessed order moved cash or sent a second push.
  EXPECT_TRUE(open(url.query()).contains("已支付"));
  EXPECT_TRUE(open("order=guessed").contains("不存在"));
  EXPECT_EQ(pushes.size(), 1);
  EXPECT_DOUBLE_EQ(trades.unitFor(kDepositUser, "CNH")->cash, before + 7230);
}
