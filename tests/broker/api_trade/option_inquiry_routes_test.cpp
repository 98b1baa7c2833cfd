/*
 * Drives an option enquiry from submission or spreadsheet import, through its quotes, to an open
 * order, and checks the template download beside it. An enquiry row and its quotes are linked by
 * the row's uids: the list gives the row, the item route takes that uids and returns one quote for
 * each structure and period, and an order names a quote's own uids. Quotes appear only after the
 * test clock has moved past the quote delay. Most requests are JSON calls, but the import is built
 * by hand as multipart and the template is fetched with a GET.
 */
#include "broker/broker_rest_fixture.h"

#include "api_trade/option_book.h"
#include "universe/security_master.h"
#include "utils/common/crc32.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const QString kSubmit = QStringLiteral("FinanceAppAPI/option/optionQueryPrice");
const QString kList = QStringLiteral("FinanceAppAPI/option/optionQueryQueryPrice");
const QString kItems = QStringLiteral("FinanceAppAPI/option/optionQueryQueryPriceItem");
const QString kImport = QStringLiteral("FinanceAppAPI/option/queryPiceImport");
const QString kTemplate = QStringLiteral("FinanceAppAPI/option/exportQueryPriceMb");
const QString kOrder = QStringLiteral("FinanceAppAPI/option/optionCreateOrder");
// Just the four-byte ZIP signature and some text, ten bytes in all. It is enough for the import to
// accept, but it is not a readable archive.
const QByteArray kZip = QByteArrayLiteral("PK\x03\x04 sheet");

}  // namespace

class OptionInquiryRoutesTest : public BrokerRestFixture {
 protected:
  // Status "0" applies no status filter, and the default dates cover the broker's today only.
  QJsonArray list(const QString& status = "0", const QString& from = "2026-12-15", const QString& to = "2026-12-15",
                  const QString& text = {}) {
    return data(kList, {{"startTime", from},
                        {"endTime", to},
                        {"status", status},
                        {"id", OrderedJsonValue()},
                        {"codeOrName", text}})
        .toArray();
  }
  // Takes the uids of an enquiry row, not its id; the two are separate keys.
  QJsonArray items(qint64 uids) { return data(kItems, {{"uids", uids}}).toArray(); }
  // Structures and periods are lists joined with slashes, such as "8080/100%" and "0.5M/1M". The
  // whole reply is returned, not just its data, so that a test can read the code and message of a
  // refusal.
  QJsonObject submit(const QString& id, const QString& principal, const QString& structs, const QString& periods,
                     const QString& exercise = "5") {
    return call(kSubmit, {{"commodityId", id},
                          {"principal", principal},
                          {"structs", structs},
                          {"timeLimit", periods},
                          {"optionStyle", "2"},
                          {"optionCate", "1"},
                          {"exerciseDate", exercise},
                          {"remark", "r"}});
  }
  // A multipart upload as the client sends it: the common parameters as
  // fields, then the file.
  QJsonObject upload(const QString& name, const QByteArray& bytes) {
    // Starts from an ordinary request to keep its other headers, then replaces the query, content
    // type and body with multipart ones.
    HttpRequest r = request(kImport, {});
    r.query.clear();
    // The old header has to go first, or the request would carry two content types.
    r.headers.removeIf([](const auto& h) { return h.first == "Content-Type"; });
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data; boundary=\"b0undary\"")));
    r.body.clear();
    // The body of r is already cleared, so the common parameters are read from a second request
    // built in the same way.
    const QJsonObject common = QJsonDocument::fromJson(request(kImport, {}).body).object();
    for (auto it = common.begin(); it != common.end(); ++it) {
      // Form fields are plain text. Strings go in unquoted and anything else is written as an
      // integer, so a boolean or a fraction among the common parameters would turn into 0.
      const QByteArray value =
          it.value().isString() ? it.value().toString().toUtf8() : QByteArray::number(it.value().toInteger());
      // Each part starts with the boundary from the header behind two extra dashes, and a blank
      // line separates its headers from its value.
      r.body +=
          "--b0undary\r\nContent-Disposition: form-data; name=\"" + it.key().toUtf8() + "\"\r\n\r\n" + value + "\r\n";
    }
    // The file comes last, and the two dashes after the final boundary end the whole body.
    r.body += "--b0undary\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + name.toUtf8() +
              "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n--b0undary--\r\n";
    return QJsonDocument::fromJson(broker().routes().dispatch(r).body).object();
  }
  // Builds an order that fits a quote of 100 at 4.50% in HKD. The quote counts in units of ten
  // thousand, so 100 allows a principal of 1000000, and the fee is 1000000 x 4.50% = 45000. The
  // fee stays fixed when a test passes another principal. The quote's uids is sent as text.
  OrderedJsonMap order(qint64 itemUids, const QString& principal) {
    return {{"principal", principal},
            {"orderTime", "10:30-15:55"},
            {"orderType", "1"},
            {"priceType", "1"},
            {"frozenFee", "45000.0"},
            {"inquiryItemUid", QString::number(itemUids)},
            {"commodityId", "1"},
            {"id", OrderedJsonValue()},
            {"ykMoney", OrderedJsonValue()},
            {"orderPrice", "365"},
            {"optionRate", "4.50%"},
            {"principalEn", "1000000"},
            {"cny", "HKD"}};
  }
  // Accepts the success code as text or as a number. A reply without a code, or one that was not a
  // JSON object, counts as a failure.
  static bool isFailure(const QJsonObject& reply) {
    return reply.value("code") != QJsonValue("0") && reply.value("code") != QJsonValue(0);
  }
  QString hkId() { return QString::number(SecurityMaster::instance().byInnerCode("00700_XHKG")->id); }
};

TEST_F(OptionInquiryRoutesTest, ANewCustomerSeesTodaysEnquiriesWithIntegerKeysAndTheirQuotes) {
  const QJsonArray rows = list();
  ASSERT_GE(rows.size(), 4);
  QSet<qint64> statuses;
  for (const QJsonValue& row : rows) {
    // isDouble is true for any JSON number, so a key sent as text such as "5" fails here.
    for (const char* key : {"id", "uids", "inquiryUid", "stockId", "optionStyle", "optionCate", "status", "isOrder",
                            "marketType", "orderState"})
      EXPECT_TRUE(row[key].isDouble()) << key;
    statuses.insert(row["status"].toInteger());
  }
  EXPECT_TRUE(statuses.contains(1) && statuses.contains(2));
  // Quotes with and without a rate, orderable or not, in both currencies.
  QSet<QString> currencies;
  // Both flags gather over all quotes of the day, since one enquiry alone need not show both
  // kinds.
  bool declined = false, orderable = false;
  for (const QJsonValue& row : rows) {
    for (const QJsonValue& item : items(row["uids"].toInteger())) {
      currencies.insert(item["cny"].toString());
      // A declined quote has an empty rate and cannot be ordered; an orderable one has a rate and
      // isOrder 1.
      declined |= item["optionRate"].toString().isEmpty() && item["isOrder"].toInteger() == 0;
      orderable |= !item["optionRate"].toString().isEmpty() && item["isOrder"].toInteger() == 1;
      // State 2 means not ordered yet; a placed order changes it to 1.
      EXPECT_EQ(item["orderState"].toInteger(), 2);
    }
  }
  // Comparing whole sets also fails if a third currency turns up.
  EXPECT_EQ(currencies, (QSet<QString>{"HKD", "CNY"}));
  EXPECT_TRUE(declined && orderable);
  // The expired enquiry of five days ago shows in a longer range only.
  EXPECT_TRUE(list("4").isEmpty());
  EXPECT_EQ(list("4", "2026-12-08").size(), 1);
}

TEST_F(OptionInquiryRoutesTest, FiltersByStatusTextAndId) {
  for (const QJsonValue& row : list("2")) EXPECT_EQ(row["statusStr"].toString(), "已回复");
  const QJsonArray tencent = list("0", "2026-12-15", "2026-12-15", "00700");
  ASSERT_FALSE(tencent.isEmpty());
  for (const QJsonValue& row : tencent) EXPECT_EQ(row["stockCode"].toString(), "00700");
  const qint64 id = tencent[0]["id"].toInteger();
  // With every other parameter left as an empty value, the id alone must narrow the list to one
  // row.
  const QJsonArray one = data(kList, {{"startTime", OrderedJsonValue()},
                                      {"endTime", OrderedJsonValue()},
                                      {"status", OrderedJsonValue()},
                                      {"id", id},
                                      {"codeOrName", OrderedJsonValue()}})
                             .toArray();
  ASSERT_EQ(one.size(), 1);
  EXPECT_EQ(one[0]["id"].toInteger(), id);
}

TEST_F(OptionInquiryRoutesTest, RefusesEnquiriesOutsideTheRules) {
  // Each case changes a single field of an otherwise plain enquiry for 100, "100%", "1M" and "5",
  // so a refusal points to that field.
  const struct {
    QString id, principal, structs, periods, exercise;
  } cases[] = {
      {"999999999", "100", "100%", "1M", "5"},          // not a universe security
      {hkId(), "5", "100%", "1M", "5"},                 // below 10
      {hkId(), "15", "100%", "1M", "5"},                // not a multiple of 10
      {hkId(), "100", "", "1M", "5"},                   // no structure
      {hkId(), "100", "90%/95%/100%/105%", "1M", "5"},  // four structures
      {hkId(), "100", "100%", "1M/2M/3M/6M", "5"},      // four periods
      {hkId(), "100", "100%", "1M", "3"},               // no such exercise day
  };
  const qsizetype before = list().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.principal.toStdString() + " " + c.structs.toStdString() + " " + c.exercise.toStdString());
    const QJsonObject reply = submit(c.id, c.principal, c.structs, c.periods, c.exercise);
    EXPECT_TRUE(isFailure(reply));
    EXPECT_FALSE(reply["msg"].toString().isEmpty());
  }
  // A refused enquiry must not be stored, so the count is the same as before the loop.
  EXPECT_EQ(list().size(), before);
}

TEST_F(OptionInquiryRoutesTest, AnEnquiryWaitsThenIsQuotedForEachStructureAndPeriod) {
  // Two structures and two periods are asked for, which makes 2 x 2 = 4 quotes later on.
  ASSERT_FALSE(isFailure(submit(hkId(), "10", "8080/100%", "0.5M/1M", "1")));
  QJsonObject mine = list()[0].toObject();  // the newest first
  EXPECT_EQ(mine["status"].toInteger(), 1);
  EXPECT_EQ(mine["statusStr"].toString(), "待回复");
  // The exercise day is sent as "1" and reads back as "T+1".
  EXPECT_EQ(mine["exerciseDate"].toString(), "T+1");
  EXPECT_EQ(mine["structs"].toString(), "8080/100%");
  // A waiting enquiry is listed but has no quotes yet.
  EXPECT_TRUE(items(mine["uids"].toInteger()).isEmpty());

  // Moves the test clock by exactly the quote delay, so nothing really waits and the reply is due
  // at once.
  clock().advance(OptionBook::kQuoteDelayMs);
  // The first object is a copy of an earlier reply, so the row has to be fetched again to show its
  // new status.
  mine = list()[0].toObject();
  EXPECT_EQ(mine["status"].toInteger(), 2);
  EXPECT_EQ(mine["replyDate"].toString(), "2026-12-15 10:15:03");
  const QJsonArray quotes = items(mine["uids"].toInteger());
  // Stops here if a quote is missing, because the checks below use fixed positions. The first
  // quote pairs the first structure with the first period.
  ASSERT_EQ(quotes.size(), 4);
  EXPECT_EQ(quotes[0]["structs"].toString(), "8080");
  EXPECT_EQ(quotes[0]["timeLimit"].toString(), "0.5M");
  EXPECT_EQ(quotes[0]["optionRate"].toString(), "");  // declined
  EXPECT_EQ(quotes[3]["optionRate"].toString(), "4.50%");
  EXPECT_EQ(quotes[3]["isOrder"].toInteger(), 1);
  // Each quote points back to its enquiry through the enquiry's uids.
  EXPECT_EQ(quotes[3]["inquiryUid"].toInteger(), mine["uids"].toInteger());
}

TEST_F(OptionInquiryRoutesTest, ImportAcceptsOnlyXlsxZipsUpToTenMegabytes) {
  // The first case has good bytes but the wrong extension, the second the right extension but no
  // ZIP signature. The third passes both checks and is four bytes too long: the signature plus a
  // filler of the full permitted size.
  const struct {
    QString name;
    QByteArray bytes;
  } refused[] = {
      {"prices.csv", kZip},
      {"prices.xlsx", QByteArray("not a zip")},
      {"prices.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(OptionBook::kMaxImportBytes, 'x')},
  };
  const qsizetype before = list().size();
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name.toStdString());
    const QJsonObject reply = upload(r.name, r.bytes);
    EXPECT_EQ(reply["code"].toString(), "1") << QJsonDocument(reply).toJson().toStdString();
  }
  EXPECT_EQ(list().size(), before);
  // An upper-case extension is accepted, so the name check ignores case.
  const QJsonObject accepted = upload("询价.XLSX", kZip);
  EXPECT_FALSE(isFailure(accepted)) << QJsonDocument(accepted).toJson().toStdString();
  // An accepted import adds three enquiries, although this file holds no rows to read them from.
  EXPECT_EQ(list().size(), before + 3);
  // No route is used here to show the stored import, so the test looks into the broker's book for
  // the name and size.
  OptionBook& book = OptionBook::of(broker());
  ASSERT_EQ(book.imports.size(), 1);
  EXPECT_EQ(book.imports[0].fileName, "询价.XLSX");
  EXPECT_EQ(book.imports[0].size, kZip.size());
}

TEST_F(OptionInquiryRoutesTest, TheTemplateIsAStoredZipForASignedInUserOnly) {
  // The download is a GET, so the token and user id travel in the query and the body stays empty.
  auto get = [this](const QString& token) {
    HttpRequest r = request(kTemplate, {});
    r.method = "GET";
    r.body.clear();
    r.query = QStringLiteral("marketNo=1&versionNo=1&token=%1&uid=42").arg(token);
    return broker().routes().dispatch(r);
  };
  EXPECT_TRUE(isFailure(QJsonDocument::fromJson(get("forged").body).object()));
  const QByteArray file = get(tokenOf(42)).body;
  // The reads below use fixed offsets into the first file header, so they make sense only once the
  // signature is there.
  ASSERT_TRUE(file.startsWith("PK\x03\x04"));
  // The first part's checksum is the project's CRC-32 of its stored bytes.
  const quint32 crc = qFromLittleEndian<quint32>(file.constData() + 14);
  // A ZIP local header is little-endian, with the checksum at offset 14, the compressed size at
  // 18, the name length at 26 and the name itself at 30. For a stored part the compressed size is
  // also the real size.
  const quint32 size = qFromLittleEndian<quint32>(file.constData() + 18);
  const quint16 nameLength = qFromLittleEndian<quint16>(file.constData() + 26);
  EXPECT_EQ(file.mid(30, nameLength), "[Content_Types].xml");
  // The data follows the name directly: the 19 characters of "[Content_Types].xml" put it at 30 +
  // 19 = 49. This holds as long as the header has no extra field.
  EXPECT_EQ(crc, CRC32::compute(file.mid(30 + nameLength, size)));
  // ZIP entry names are never compressed, so a plain search finds the worksheet.
  EXPECT_TRUE(file.contains("xl/worksheets/sheet1.xml"));
}

TEST_F(OptionInquiryRoutesTest, AnOpenOrderNeedsAnOrderableQuoteOfTheUserAndSetsItOrdered) {
  const QJsonArray rows = list("2", "2026-12-15", "2026-12-15", "00700");
  // Zero stands for not found, and the assertion after the loops relies on that.
  qint64 itemUids = 0, declinedUids = 0, inquiryUids = 0;
  for (const QJsonValue& row : rows) {
    for (const QJsonValue& item : items(row["uids"].toInteger())) {
      // Only a quote of 100 fits the principal of 1000000 that the accepted order uses.
      if (item["principal"].toString() != "100") continue;
      // Takes the first match only, so that the quote and its enquiry stay a pair.
      if (item["isOrder"].toInteger() == 1 && !itemUids) {
        itemUids = item["uids"].toInteger();
        inquiryUids = row["uids"].toInteger();
      }
    }
  }
  // Any declined quote of the day will do, whatever its principal; the last one found is kept.
  for (const QJsonValue& row : list())
    for (const QJsonValue& item : items(row["uids"].toInteger()))
      if (item["isOrder"].toInteger() == 0) declinedUids = item["uids"].toInteger();
  ASSERT_TRUE(itemUids && declinedUids);

  // The quote allows 1000000, so 1100000 is refused for being above it, while 150000 is within it
  // and fails on the step instead.
  const struct {
    const char* what;
    OrderedJsonMap body;
  } refused[] = {
      {"declined quote", order(declinedUids, "1000000")},
      {"not a multiple", order(itemUids, "150000")},
      {"above the quote", order(itemUids, "1100000")},
      {"zero", order(itemUids, "0")},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    EXPECT_TRUE(isFailure(call(kOrder, r.body)));
  }
  // These three bodies each differ from the order accepted below in one field: an unknown price
  // type, a start time without its leading zero, or a currency other than the quote's HKD.
  OrderedJsonMap badWay = order(itemUids, "1000000");
  badWay.insert("priceType", "4");
  OrderedJsonMap badTime = order(itemUids, "1000000");
  badTime.insert("orderTime", "9:45-15:55");
  OrderedJsonMap badCurrency = order(itemUids, "1000000");
  badCurrency.insert("cny", "CNY");
  for (const OrderedJsonMap& body : {badWay, badTime, badCurrency}) EXPECT_TRUE(isFailure(call(kOrder, body)));

  // The accepted order has to come after the refusals, because it changes the quote's state to
  // ordered.
  ASSERT_FALSE(isFailure(call(kOrder, order(itemUids, "1000000"))));
  for (const QJsonValue& item : items(inquiryUids)) {
    if (item["uids"].toInteger() == itemUids) {
      EXPECT_EQ(item["orderState"].toInteger(), 1);
    }
  }
  // Empty dates and filters ask for everything, and the order just placed must come first.
  const QJsonArray orders = data(QStringLiteral("FinanceAppAPI/option/optionQueryOrder"), {{"orderNo", ""},
                                                                                           {"codeOrName", ""},
                                                                                           {"startTime", ""},
                                                                                           {"endTime", ""},
                                                                                           {"status", ""},
                                                                                           {"orderType", ""},
                                                                                           {"pageNum", 1},
                                                                                           {"pageSize", 30},
                                                                                           {"otype", 0}})
                                .toArray();
  ASSERT_FALSE(orders.isEmpty());
  EXPECT_EQ(orders[0]["principal"].toString(), "1000000");
  // The quote's uids went out as text and comes back as a number.
  EXPECT_EQ(orders[0]["inquiryItemUid"].toInteger(), itemUids);
}
