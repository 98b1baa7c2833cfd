/*
 * Posts requests to the terminated-contract list, the contract detail and the agreement attachment
 * routes, and checks the replies. Requests go through the fixture's call and data helpers; the
 * small helpers here add fixed parameters or pull out the few values the tests compare. The
 * attachment tests work in steps: a PDF is uploaded first, its object id then goes into the attach
 * request, and the detail route shows the contract's status before and after. Contract 9104 starts
 * at status 6 and is the one that can take an agreement.
 */
#include "broker/broker_rest_fixture.h"

#include "api_funds/upload_store.h"
#include "local_broker.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

const QString kEndedList = QStringLiteral("FinanceAppAPI/trade/getEndUsersOption");
const QString kContractDetail = QStringLiteral("FinanceAppAPI/trade/getUsersOptionInfo");
const QString kAttachFile = QStringLiteral("FinanceAppAPI/option/addOptionFile");
const QString kFileUpload = QStringLiteral("FinanceAppAPI/upload/uploadFile");

}  // namespace

class OptionDetailRoutesTest : public BrokerRestFixture {
 protected:
  // The broker's today is 2026-12-15.
  QJsonArray ended(const QString& start, const QString& end, qint64 otype = 0, const QString& name = {},
                   const QString& codeOrName = {}) {
    // Status is fixed at 5, the one that lists terminated contracts. The name parameter is matched
    // against the contract number and codeOrName against the underlying, as the calls with "9504"
    // and "00700" show.
    return data(kEndedList, {{"status", 5},
                             {"startDate", start},
                             {"endDate", end},
                             {"name", name},
                             {"codeOrName", codeOrName},
                             {"otype", otype}})
        .toArray();
  }
  // Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
  // the content.
  static QStringList numbers(const QJsonArray& rows) {
    QStringList out;
    for (const QJsonValue& r : rows) out << r["contractNo"].toString();
    return out;
  }
  // Uploads a minimal PDF as the given user and returns the object id that an attach request sends
  // as url. A refused upload yields an empty string, because each missing key falls through to an
  // empty value.
  QString uploadedPdf(qint64 uid = 42) {
    return call(uploadRequest(kFileUpload, QStringLiteral("合同.pdf"), QByteArray("%PDF-1.7\n%%EOF\n"), uid))
        .value("data")
        .toObject()
        .value("object_id")
        .toString();
  }
  // Going through QVariant makes a numeric 0 and a text "0" read alike. A reply without a code
  // gives an empty string, which counts as a refusal.
  static QString code(const QJsonObject& reply) { return reply.value("code").toVariant().toString(); }
};

TEST_F(OptionDetailRoutesTest, TheEndedListFiltersByTradeDateRangeInclusiveTypeNumberAndUnderlying) {
  // The last six days hold the options traded 1, 3 and 5 days ago.
  EXPECT_EQ(numbers(ended("2026-12-09", "2026-12-15")), (QStringList{"OC9501", "OC9502", "OC9503"}));
  // Both ends count: 2026-12-10 is five days back.
  EXPECT_EQ(numbers(ended("2026-12-10", "2026-12-10")), QStringList{"OC9503"});
  // The same range start leaves out OC9506, which appears below only once the range begins on
  // 2026-11-01.
  EXPECT_EQ(numbers(ended("2026-11-15", "2026-12-15")).size(), 5);
  EXPECT_EQ(numbers(ended("2026-11-15", "2026-12-15", 1)), (QStringList{"RC9601", "RC9602"}));
  // "9504" is only a part of OC9504, so a partial contract number is enough to match.
  EXPECT_EQ(numbers(ended("2026-11-01", "2026-12-15", 0, "9504")), QStringList{"OC9504"});
  EXPECT_EQ(numbers(ended("2026-11-15", "2026-12-15", 0, {}, "00700")), QStringList{"OC9501"});
  // Older contracts need a longer range.
  EXPECT_EQ(numbers(ended("2026-11-01", "2026-12-15", 0, {}, "00700")), (QStringList{"OC9501", "OC9506"}));

  // The size check on this same range above ensures the loop has rows to look at.
  for (const QJsonValue& row : ended("2026-11-15", "2026-12-15")) {
    EXPECT_EQ(row["status"], 5);
    EXPECT_TRUE(row["openPrice"].isDouble());
    EXPECT_TRUE(row["checkOptionexerciseList"].isObject());
  }
  // Some lack their final price or settlement amount.
  const QJsonObject second = ended("2026-12-12", "2026-12-12").at(0).toObject();
  // The two gaps look different on the wire: a missing final price is an empty string, while a
  // missing settlement amount has no key at all.
  EXPECT_EQ(second["lastPrice"], "");
  EXPECT_FALSE(second.contains("settleMoney"));
  // Only the terminated status lists anything.
  EXPECT_TRUE(data(kEndedList, {{"status", 2},
                                {"startDate", "2026-11-01"},
                                {"endDate", "2026-12-15"},
                                {"name", ""},
                                {"codeOrName", ""},
                                {"otype", 0}})
                  .toArray()
                  .isEmpty());
}

TEST_F(OptionDetailRoutesTest, TheDetailAnswersOneContractWithItsReviewAndRecordsOrARefusal) {
  // A live contract of the user's book, then terminated ones.
  EXPECT_EQ(data(kContractDetail, {{"id", "9104"}}).toObject()["status"], 6);
  // The id is the numeric part of the contract number here: 9504 answers OC9504.
  const QJsonObject detail = data(kContractDetail, {{"id", "9504"}}).toObject();
  EXPECT_EQ(detail["contractNo"], "OC9504");
  // toInteger gives 0 for a missing value, so a non-zero id proves that the review object is
  // really there.
  EXPECT_NE(detail["checkOptionexerciseList"].toObject()["id"].toInteger(), 0);
  EXPECT_EQ(detail["optionexerciseList"].toArray().size(), 1);
  const QJsonObject receipt = data(kContractDetail, {{"id", "9601"}}).toObject();
  EXPECT_EQ(receipt["proftRate"], "6.80%");
  EXPECT_EQ(receipt["otype"], 1);

  // The first id is well formed but belongs to no contract; the second is not a number. Both must
  // be refused instead of answered with an empty contract.
  EXPECT_NE(code(call(kContractDetail, {{"id", "123456"}})), "0");
  EXPECT_NE(code(call(kContractDetail, {{"id", "abc"}})), "0");
}

TEST_F(OptionDetailRoutesTest, AnAttachNeedsANumericIdAndOnlyTheUsersOwnUploadedPdfs) {
  const QString mine = uploadedPdf();
  const QString foreign = uploadedPdf(43);
  // The length is given explicitly: eight signature bytes and two of filler make 10.
  const QString picture =
      call(uploadRequest(kFileUpload, QStringLiteral("a.png"), QByteArray("\x89PNG\r\n\x1a\nxx", 10)))
          .value("data")
          .toObject()
          .value("object_id")
          .toString();
  // An empty id would be refused as an unknown file, and the cases below would then pass for the
  // wrong reason.
  ASSERT_FALSE(mine.isEmpty());
  ASSERT_FALSE(picture.isEmpty());
  // The id is passed as a JSON value so that a text and a number reach the route as they are.
  auto attach = [&](const OrderedJsonValue& id, const QString& url) {
    return code(
        call(kAttachFile,
             {{"file", QList<OrderedJsonValue>{OrderedJsonMap{{"fileName", "合同.pdf"}, {"url", url}}}}, {"id", id}}));
  };
  // The detail route takes its id as text, but this one accepts a number only.
  EXPECT_NE(attach("9104", mine), "0") << "an id as text";
  EXPECT_NE(attach(9104, foreign), "0") << "another user's file";
  EXPECT_NE(attach(9104, picture), "0") << "a picture";
  EXPECT_NE(attach(9104, QStringLiteral("F-none")), "0") << "an unknown file";
  EXPECT_NE(attach(424242, mine), "0") << "an unknown contract";
  // None of the refused attempts may have moved the contract out of its waiting status.
  EXPECT_EQ(data(kContractDetail, {{"id", "9104"}}).toObject()["status"], 6);
}

TEST_F(OptionDetailRoutesTest, AnAttachedAgreementPutsTheWaitingContractUnderReview) {
  const QString mine = uploadedPdf();
  // The body is kept because the same request is sent again below, when it must be refused.
  const OrderedJsonMap body{{"file", QList<OrderedJsonValue>{OrderedJsonMap{{"fileName", "合同.pdf"}, {"url", mine}}}},
                            {"id", 9104}};
  EXPECT_EQ(data(kContractDetail, {{"id", "9104"}}).toObject()["status"], 6);
  EXPECT_EQ(code(call(kAttachFile, body)), "0");
  const QJsonObject after = data(kContractDetail, {{"id", "9104"}}).toObject();
  // Status 6 becomes 1, and the waiting list is then queried with that same status.
  EXPECT_EQ(after["status"], 1);
  EXPECT_EQ(after["statusStr"], "待审核-新增");
  // The contract took the upload: the store holds it no more.
  EXPECT_FALSE(UploadStore::of(broker()).find(mine));
  const QJsonArray waiting = data(QStringLiteral("FinanceAppAPI/trade/getUsersOption"),
                                  {{"codeOrName", ""}, {"contractno", ""}, {"status", "1"}, {"otype", 0}})
                                 .toArray();
  // The list may hold other contracts under review, so the loop looks for 9104 without relying on
  // its position.
  bool listed = false;
  for (const QJsonValue& c : waiting) listed |= c["id"].toInteger() == 9104;
  EXPECT_TRUE(listed);
  // Only once: it no longer waits for an agreement; another user's book is untouched.
  EXPECT_NE(code(call(kAttachFile, body)), "0");
  EXPECT_NE(code(call(kAttachFile, body, 43)), "0") << "a file of another user";
  EXPECT_EQ(data(kContractDetail, {{"id", "9104"}}, 43).toObject()["status"], 6);
  // A contract in force waits for nothing.
  const OrderedJsonMap inForce{
      {"file", QList<OrderedJsonValue>{OrderedJsonMap{{"fileName", "合同.pdf"}, {"url", uploadedPdf()}}}},
      {"id", 9101}};
  // The body carries a fresh upload, so a file already taken cannot be the reason for the refusal.
  EXPECT_NE(code(call(kAttachFile, inForce)), "0");
}
