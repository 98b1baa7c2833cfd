#include "pages/update/update_version_check.h"
#include "services/api/mine_api.h"
#include "support/fakes/fake_toast.h"
#include "utils/http/rest_client_fixture.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const QString kPath = QStringLiteral("FinanceAppAPI/version/queryAppVersion");

// The version query against the broker's canned replies, from the login
// window (silent) and from the version page (overlay and notices).
class UpdateVersionCheckTest : public RestClientFixture {
 protected:
  void answer(const QJsonObject& data) { serve(kPath, data); }
  void answerRaw(const QByteArray& body) { core->setSwitch(kPath, RestSwitch::raw(body)); }

  // Runs one check and waits until the broker answered and the reply was handled.
  void run(bool versionPage) {
    QObject context;
    bool done = false;
    const qsizetype before = core->outcomes().size();
    auto open = [this](const UpdateOffer& offer) { offers << offer; };
    if (versionPage)
      UpdateVersionCheck::onVersionPage(&context, open);
    else
      UpdateVersionCheck::atLogin(&context, open);
    // Once the broker has answered, a second query on the same path marks the
    // end of the first reply (silent cases call nothing back).
    waitUntil([&] { return core->outcomes().size() > before; }, 5000);
    QObject marker;
    MineApi::updateVersion(
        &marker, [&done](const RespUpdateVersion&) { done = true; }, [&done](const BaseResponse&) { done = true; },
        ApiPost::kNoOverlay);
    waitUntil([&] { return done; }, 5000);
    drainEvents();
  }

  FakeToast toast;
  QList<UpdateOffer> offers;
};

QJsonObject data(const char* hasNew, std::optional<const char*> force = std::nullopt) {
  QJsonObject info{{"hasNewVersion", hasNew},
                   {"versionName", "V2.3.0"},
                   {"versionNo", 10004},
                   {"url", "https://dl.example.com/c.zip"}};
  if (force) info.insert("forceUpdate", *force);
  return info;
}

TEST_F(UpdateVersionCheckTest, AtLoginOpensThePromptOnlyForANewVersion) {
  struct Case {
    QJsonObject data;
    int offers;
    bool forced;
  };
  const Case cases[] = {{data("1", "1"), 1, true},
                        {data("1", "0"), 1, false},
                        {data("1", ""), 1, false},
                        {data("1"), 1, false},
                        {data("0", "1"), 0, false}};
  for (const Case& c : cases) {
    offers.clear();
    answer(c.data);
    run(false);
    ASSERT_EQ(offers.size(), c.offers);
    if (c.offers) {
      EXPECT_EQ(offers[0].force, c.forced);
    }
  }
  EXPECT_TRUE(toast.texts.isEmpty());
  EXPECT_TRUE(loading.calls.isEmpty());
}

TEST_F(UpdateVersionCheckTest, AtLoginFailuresAreSilent) {
  const RestSwitch faults[] = {RestSwitch::failure("1001", "系统繁忙"), RestSwitch::httpStatus(500),
                               RestSwitch::raw(R"({"code":"0","msg":""})")};
  for (const RestSwitch& fault : faults) {
    core->setSwitch(kPath, fault);
    run(false);
  }
  EXPECT_TRUE(offers.isEmpty());
  EXPECT_TRUE(toast.texts.isEmpty());
}

TEST_F(UpdateVersionCheckTest, VersionPageShowsNothingNewAndFailures) {
  answer(data("0"));
  run(true);
  EXPECT_EQ(toast.texts, QStringList{"已是最新版本"});
  EXPECT_TRUE(loading.calls.contains("show"));

  toast.texts.clear();
  core->setSwitch(kPath, RestSwitch::failure("1001", "系统繁忙"));
  run(true);
  EXPECT_EQ(toast.texts, QStringList{"系统繁忙"});

  toast.texts.clear();
  answerRaw(R"({"code":"0","msg":""})");
  run(true);
  EXPECT_TRUE(toast.texts.isEmpty());
  EXPECT_TRUE(offers.isEmpty());
}

TEST_F(UpdateVersionCheckTest, AReplyAfterTheCallerClosedIsDropped) {
  answer(data("1", "1"));
  auto* context = new QObject;
  UpdateVersionCheck::atLogin(context, [this](const UpdateOffer& offer) { offers << offer; });
  delete context;
  run(false);
  EXPECT_EQ(offers.size(), 1);  // only the check that ran with a live caller
}

}  // namespace
