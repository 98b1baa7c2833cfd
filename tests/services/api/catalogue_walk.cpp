/*
 * Takes one CatalogueRow through two rounds, a successful reply and then a business failure, and
 * checks the callbacks, the request and the loading overlay. SetUp points the configuration URLs
 * at the local listeners and signs in before the wrapper is called. runCall clears what the former
 * round left, calls the wrapper and settles; then the test reads probe, recorder and core. The
 * rows come from the files that instantiate the suite.
 */
#include "catalogue_walk.h"

#include "services/api/common_api.h"
#include "utils/common/background_job.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cctype>

namespace {

const QString kFailureMsg = QStringLiteral("catalogue failure");
const QString kSettlePath = QStringLiteral("catalogue/settle");

QString wirePath(const QString& path) { return path.startsWith(u'/') ? path : u'/' + path; }

QByteArray successBody(const CatalogueRow& row) {
  // A complete reply takes precedence, and successData is then ignored.
  if (!row.successReply.isEmpty()) return row.successReply;
  const QJsonObject reply{{QStringLiteral("code"), QStringLiteral("0")},
                          {QStringLiteral("msg"), QStringLiteral("success")},
                          {QStringLiteral("data"), row.successData}};
  return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// True means that no success switch is installed. Other servers count as answering by themselves
// because the switches belong to the REST core. A null successData is not undefined, so it gives a
// canned reply with "data":null.
bool brokerAnswers(const CatalogueRow& row) {
  return row.server != ServerKind::Rest || (row.successReply.isEmpty() && row.successData.isUndefined());
}

}  // namespace

const QStringList& CatalogueWalk::commonKeys() {
  static const QStringList keys{QStringLiteral("marketNo"), QStringLiteral("versionNo"), QStringLiteral("token"),
                                QStringLiteral("uid"),      QStringLiteral("userid"),    QStringLiteral("language")};
  return keys;
}

// A common key the caller already sets keeps the caller's position. Own keys email, token give
// email, token, marketNo, versionNo, uid, userid, language.
QStringList CatalogueWalk::expectedKeys(const QStringList& ownKeys) {
  QStringList out = ownKeys;
  for (const QString& key : commonKeys()) {
    if (!out.contains(key)) out << key;
  }
  return out;
}

void CatalogueWalk::SetUp() {
  RestClientFixture::SetUp();
  // A skip or fatal failure in the base SetUp leaves only that function, so it has to be checked
  // here before the servers are used.
  if (IsSkipped() || HasFatalFailure()) return;
  CommonApi::setFixedConfigServers(baseUrl(ServerKind::ConfigQa), baseUrl(ServerKind::ConfigDevelopment));
  signIn();
  context = std::make_unique<QObject>();
}

void CatalogueWalk::TearDown() {
  // The context goes first, so a late reply has no receiver while the rest is taken down. The
  // server URLs are set through static calls and would otherwise carry over into the next test.
  context.reset();
  CommonApi::setFixedConfigServers(std::nullopt, std::nullopt);
  RestClientFixture::TearDown();
}

void CatalogueWalk::signIn() {
  SharedPrefs::setString(QLatin1String(PrefKeys::kToken), sessionToken());
  SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), kUserId);
  // The broker must know the same token and user id that were just stored for the client.
  core->openSession(sessionToken(), kUserId);
}

void CatalogueWalk::settle() {
  core->setSwitch(kSettlePath, RestSwitch::raw(R"({"code":"0","msg":"settled"})"));
  bool settled = false;
  HttpManager::getInstance()->post(nullptr, kSettlePath, false, [&settled](const QJsonValue&) { settled = true; });
  // This wait has to precede the one for background jobs: a reply that has not arrived yet has not
  // started its job.
  ASSERT_TRUE(waitUntil([&] { return settled; }, 5000));
  // Replies decoded on a worker (the universe) are delivered from there.
  ASSERT_TRUE(BackgroundJob::waitForPending(kRoundTripBoundMs));
  drainEvents();
}

void CatalogueWalk::runCall(const CatalogueRow& row, bool expectDelivery) {
  probe = CatalogueProbe();
  loading.calls.clear();
  recorder().clear();
  core->clearOutcomes();
  row.call(context.get(), probe);
  if (expectDelivery) {
    // The result is ignored on purpose, since a missing callback shows up in the caller's counts.
    // The wait ends at the first delivery; settle below gives further callbacks their time.
    waitUntil([&] { return probe.ok + probe.error > 0 || probe.emptyOptional; }, 5000);
  }
  ASSERT_TRUE(recorder().waitForRequest(row.server, wirePath(row.path)))
      << "no request reached " << row.path.toStdString();
  settle();
}

std::string rowName(const ::testing::TestParamInfo<CatalogueRow>& info) {
  std::string out = info.param.name;
  for (char& c : out) {
    // GoogleTest accepts letters, digits and underscores in these names, so "CommonApi.queryRate"
    // becomes "CommonApi_queryRate". The cast above is needed because isalnum is undefined for
    // negative values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return out;
}

TEST_P(CatalogueWalk, SendsItsRequestAndDeliversSuccessAndFailure) {
  const CatalogueRow& row = GetParam();
  const QString path = row.path;

  // Success.
  if (!brokerAnswers(row)) core->setSwitch(path, RestSwitch::raw(successBody(row)));
  runCall(row, true);
  EXPECT_EQ(probe.ok, row.successCalls) << "success callback";
  EXPECT_EQ(probe.error, 0) << "error callback on success: " << probe.errorMsg.toStdString();
  EXPECT_FALSE(probe.emptyOptional);

  const auto request = recorder().waitForRequest(row.server, wirePath(path));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, row.method);
  if (row.method == "GET") {
    EXPECT_TRUE(request->query.isEmpty());
    EXPECT_TRUE(request->body.isEmpty());
    EXPECT_FALSE(request->hasHeader("token"));
  }
  if (row.server == ServerKind::Rest) {
    const auto checked = core->lastOutcome(path);
    ASSERT_TRUE(checked);
    EXPECT_TRUE(checked->passed()) << checked->failure.toStdString();
    if (checked->upload) {
      // An upload has just the common parameters here; its file is checked separately.
      EXPECT_EQ(checked->params.keys(), commonKeys());
      EXPECT_NE(checked->file(), nullptr);
    } else if (row.method == "POST") {
      // The lists are compared in order, so a key sent at another position fails as well.
      EXPECT_EQ(checked->params.keys(), expectedKeys(row.ownKeys));
    }
  }
  if (row.loading) {
    EXPECT_EQ(loading.calls, (QStringList{"show", "dismiss"}));
  } else {
    EXPECT_TRUE(loading.calls.isEmpty()) << loading.calls.join(u',').toStdString();
  }

  // An injected business failure.
  if (row.injectFailure) {
    row.injectFailure(broker());
  } else {
    core->setSwitch(path, RestSwitch::failure(QStringLiteral("1"), kFailureMsg));
  }
  // With no delivery expected there is nothing to wait for, yet settle inside runCall still gives
  // an unwanted callback time to show.
  runCall(row, row.onFailure != OnFailure::Nothing);
  // A failure costs one success callback: the usual 1 becomes 0, and a row with 2 would still
  // expect 1.
  EXPECT_EQ(probe.ok, row.successCalls - 1) << "success callback on failure";
  switch (row.onFailure) {
    case OnFailure::ErrorCallback:
      EXPECT_EQ(probe.error, 1);
      // The text is known only when the core's switch made the failure; an injected one brings its
      // own.
      if (!row.injectFailure) {
        EXPECT_EQ(probe.errorMsg, kFailureMsg);
      }
      EXPECT_FALSE(probe.emptyOptional);
      break;
    case OnFailure::Nothing:
      EXPECT_EQ(probe.error, 0);
      EXPECT_FALSE(probe.emptyOptional);
      break;
    case OnFailure::EmptyOptional:
      EXPECT_EQ(probe.error, 0);
      EXPECT_TRUE(probe.emptyOptional);
      break;
  }
}

// This suite is defined here and instantiated elsewhere; without the macro GoogleTest reports a
// failure in a program that links no instantiation.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CatalogueWalk);
