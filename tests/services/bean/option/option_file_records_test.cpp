/*
 * Checks the two records used for an option's file: the reply to an upload, and the body that then
 * attaches the file by its object id. The reply is strict, so a missing, null or mistyped member
 * gives no record instead of a default. The tests start from one good reply and spoil it one way
 * at a time.
 */
#include "services/bean/option/req_upload_option_file.h"
#include "services/bean/option/resp_option_file.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <functional>

namespace {

QJsonObject uploadReplyJson() {
  return QJsonObject{{"code", 0},
                     {"data", QJsonObject{{"object_id", "F17"}, {"url", "http://files/F17"}, {"fileName", "合同.pdf"}}},
                     {"message", "success"}};
}

}  // namespace

TEST(OptionFileRecordsTest, ACompleteUploadReplyReadsAndWritesTheSameKeys) {
  const std::optional<RespOptionFile> reply = RespOptionFile::fromJson(uploadReplyJson());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, 0);
  EXPECT_EQ(reply->data.object_id, "F17");
  EXPECT_EQ(reply->data.url, "http://files/F17");
  EXPECT_EQ(reply->data.fileName, "合同.pdf");
  // Written back in the record's own key order.
  EXPECT_EQ(
      QString::fromUtf8(reply->toJson().toJson()),
      R"({"code":0,"data":{"object_id":"F17","url":"http://files/F17","fileName":"合同.pdf"},"message":"success"})");
}

TEST(OptionFileRecordsTest, AnIncompleteUploadReplyMakesNoRecord) {
  // Each entry pairs a label, printed on failure, with a function that breaks a good reply in one
  // place.
  const struct {
    const char* what;
    std::function<void(QJsonObject&)> spoil;
  } cases[] = {
      {"code as text", [](QJsonObject& j) { j["code"] = "0"; }},
      {"code missing", [](QJsonObject& j) { j.remove("code"); }},
      {"data missing", [](QJsonObject& j) { j.remove("data"); }},
      {"data a list", [](QJsonObject& j) { j["data"] = QJsonArray{}; }},
      {"message missing", [](QJsonObject& j) { j.remove("message"); }},
      {"object_id missing",
       [](QJsonObject& j) {
         // toObject() returns a copy, so the edited object has to be stored back under data.
         // Without that the reply would stay whole and the case would test nothing.
         QJsonObject d = j["data"].toObject();
         d.remove("object_id");
         j["data"] = d;
       }},
      {"url null",
       [](QJsonObject& j) {
         QJsonObject d = j["data"].toObject();
         d["url"] = QJsonValue::Null;
         j["data"] = d;
       }},
      {"fileName a number",
       [](QJsonObject& j) {
         QJsonObject d = j["data"].toObject();
         d["fileName"] = 3;
         j["data"] = d;
       }},
  };
  for (const auto& c : cases) {
    // A new reply is built for each case, so the damage does not add up.
    QJsonObject json = uploadReplyJson();
    c.spoil(json);
    EXPECT_FALSE(RespOptionFile::fromJson(json)) << c.what;
  }
}

TEST(OptionFileRecordsTest, TheAttachBodySendsTheObjectIdAsUrlAndTheIdAsANumber) {
  ReqUploadOptionFile request;
  // The second value is the upload reply's object_id. It is sent under the key url, so the reply's
  // own url does not belong here.
  request.file.append(UploadOptionFile{QStringLiteral("合同.pdf"), QStringLiteral("F17")});
  request.id = 9106;
  EXPECT_EQ(request.toJson().toJson(), R"({"file":[{"fileName":"合同.pdf","url":"F17"}],"id":9106})");
}
