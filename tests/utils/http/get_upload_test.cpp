/*
 * Checks what GET calls and file uploads put on the wire and what they hand back. The GET cases
 * compare the recorded request and the completion's value; the upload cases write a real file into
 * a temporary folder, send it with uploadImage and read the fields and the file part as the server
 * took them apart, through outcome(path). Uploads also have to show and dismiss the loading
 * indicator, even when nothing can be sent.
 */
#include "rest_client_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class GetUploadTest : public RestClientFixture {};

TEST_F(GetUploadTest, GetIsSignedAndCarriesNoQueryNoTokenNoBody) {
  const QString path = QStringLiteral("Customer/openaccount/v1/loadSelectList");
  serve(path, QJsonObject{{QStringLiteral("k"), 1}}, "GET");
  const auto result = complete(
      [&](HttpManager::Completion done) { HttpManager::getInstance()->get(nullptr, path, {}, std::move(done)); });
  ASSERT_TRUE(result);
  EXPECT_EQ(result->toObject().value(QStringLiteral("code")).toString(), QStringLiteral("0"));
  // Recorded paths begin with a slash, while the paths given to the client do not.
  const auto request = recorder().waitForRequest(ServerKind::Rest, u'/' + path);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, "GET");
  EXPECT_TRUE(request->query.isEmpty());
  EXPECT_TRUE(request->body.isEmpty());
  EXPECT_FALSE(request->hasHeader("token"));
  // The server's own check of the call stands in for looking at the signing headers here.
  const auto checked = outcome(path);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(checked->passed()) << checked->failure.toStdString();
  // A GET with default options leaves the loading indicator alone, unlike the uploads below.
  EXPECT_TRUE(loading.calls.isEmpty());
}

TEST_F(GetUploadTest, GetUsesItsOwnBaseAndTextReachesTheCallerAsText) {
  const QString path = QStringLiteral("apix/v1/svrapi/server/c3RvY2s=/2");
  core->setSwitch(path, RestSwitch::raw("U2VjcmV0Q2lwaGVy", "text/plain"));
  // The REST base points nowhere: only the call's own base can answer.
  const QString restBase = baseUrl(ServerKind::Rest);
  ServerAddresses addresses = ServerAddresses::current();
  addresses.apiBaseUrl = QStringLiteral("http://127.0.0.1:1/");
  ServerAddresses::set(addresses);
  const auto result = complete([&](HttpManager::Completion done) {
    HttpManager::getInstance()->get(nullptr, path, HttpGetOptions{true, restBase}, std::move(done));
  });
  ASSERT_TRUE(result);
  // A body that is no JSON is not turned into a failure: the completion gets it as a JSON string,
  // character for character.
  EXPECT_EQ(*result, QJsonValue(QStringLiteral("U2VjcmV0Q2lwaGVy")));
}

class UploadTest : public RestClientFixture {
 protected:
  QString writeFile(const QByteArray& bytes) {
    // The name on disk is the same for every test and ends in .png, so a sent name that ends in
    // .jpg cannot have come from it.
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(UploadTest, UnnamedUploadSendsEpochNameCommonFieldsAndTheFile) {
  const QString path = QStringLiteral("FinanceAppAPI/upload/uploadFile");
  // The length is given because the data holds a zero byte: read as a plain C string it would end
  // after 8 of its 15 bytes. Line ends and a byte above 127 are in it too, so handling it as text
  // would show.
  const QByteArray bytes("\x89PNG\r\n\x1a\n\0binary", 15);
  const QString file = writeFile(bytes);
  // A canned reply: signed out, this path would be refused for its token.
  core->setSwitch(path, RestSwitch::raw(R"({"code":"0","msg":"ok","data":{}})"));
  const auto result = complete([&](HttpManager::Completion done) {
    HttpManager::getInstance()->uploadImage(nullptr, path, file, std::nullopt, std::move(done));
  });
  ASSERT_TRUE(result);
  const auto checked = outcome(path);
  ASSERT_TRUE(checked);
  EXPECT_TRUE(checked->passed()) << checked->failure.toStdString();
  EXPECT_TRUE(checked->upload);
  // The keys are compared as a list, so their order counts as well. token and uid are sent even
  // while nobody is signed in.
  EXPECT_EQ(checked->params.keys(), (QStringList{"marketNo", "versionNo", "token", "uid", "userid", "language"}));
  EXPECT_EQ(checked->params.value(QStringLiteral("versionNo")).toString(), QStringLiteral("10003"));
  // Stops the test when no file part arrived, before the pointer is used below.
  ASSERT_NE(checked->file(), nullptr);
  EXPECT_EQ(checked->file()->data, bytes);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}\\.jpg$")).match(*checked->file()->fileName).hasMatch());
  // The name is the fixture's time in milliseconds, which has 13 digits.
  EXPECT_EQ(*checked->file()->fileName, QString::number(kNow) + QStringLiteral(".jpg"));
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
}

TEST_F(UploadTest, NamedUploadKeepsTheName) {
  const QString path = QStringLiteral("FinanceAppAPI/upload/uploadFile");
  core->setSwitch(path, RestSwitch::raw(R"({"code":"0"})"));
  const QString file = writeFile("a,b\n");
  ASSERT_TRUE(complete([&](HttpManager::Completion done) {
    HttpManager::getInstance()->uploadImage(nullptr, path, file, QStringLiteral("期权 \"表\".xlsx"), std::move(done));
  }));
  const auto checked = outcome(path);
  ASSERT_TRUE(checked && checked->file());
  // In a multipart header the file name stands between quotes, so a quote inside it would end it
  // early and is sent as %22. The space and the Chinese characters go out unchanged.
  EXPECT_EQ(*checked->file()->fileName, QStringLiteral("期权 %22表%22.xlsx"));
}

TEST_F(UploadTest, MissingFileEndsWithTheFailureEnvelopeAndTakesTheIndicatorDown) {
  const auto result = complete([&](HttpManager::Completion done) {
    HttpManager::getInstance()->uploadImage(nullptr, QStringLiteral("FinanceAppAPI/upload/uploadFile"),
                                            dir.filePath(QStringLiteral("missing.jpg")), std::nullopt, std::move(done));
  });
  ASSERT_TRUE(result);
  // The caller hears of a local failure as it would of a server's, through an envelope with a
  // code, so it needs no separate error path.
  EXPECT_EQ(result->toObject().value(QStringLiteral("code")).toString(), QStringLiteral("999999"));
  EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
  // The missing file is noticed before anything is sent, so the server sees no request.
  EXPECT_TRUE(recorder().requests().isEmpty());
}

}  // namespace
