#pragma once

#include "rest/rest_core.h"
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_loading_overlay.h"
#include "support/fakes/fake_navigator.h"
#include "support/queued_work.h"
#include "utils/http/fake_session_end.h"

#include "common/server_addresses.h"
#include "customers/customer_config_manager.h"
#include "utils/common/ordered_json_map.h"
#include "utils/http/curl_loop.h"
#include "utils/http/http_console.h"
#include "utils/http/http_manager.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <ostream>

inline void PrintTo(HttpManager::Reach reach, std::ostream* out) {
  *out << (reach == HttpManager::Reach::Answered  ? "Answered"
           : reach == HttpManager::Reach::NotSent ? "NotSent"
                                                  : "Unanswered");
}

// The REST client against the in-process broker: the REST base address
// points at it, time stands still at the fake clock's start (so
// "current_date" is known), network limits as wide as the round-trip bound
// (a loaded machine must not turn a slow answer into a failed call; tests of
// the limits set their own), the console captured, and
// the loading overlay, navigator and sockets replaced by recording fakes.
class RestClientFixture : public BrokerFixture {
 protected:
  static constexpr qint64 kNow = 1700000000000;

  void SetUp() override {
    BrokerFixture::SetUp();
    ASSERT_TRUE(broker_);
    core = &RestCore::of(broker());
    savedAddresses = ServerAddresses::current();
    ServerAddresses addresses = ServerAddresses::current();
    addresses.apiBaseUrl = baseUrl(ServerKind::Rest);
    ServerAddresses::set(addresses);
    HttpManager::getInstance()->resetOptions();
    HttpManager::getInstance()->setTimeouts(kRoundTripBoundMs, kRoundTripBoundMs);
    HttpConsole::setEnabled(true);
    HttpConsole::setSink([this](const QString& line) { console << line; });
    // A fresh preference store: no token, no user, signed out.
    SharedPrefs::useFile(prefsDir.filePath(QStringLiteral("preferences.json")));
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
  }

  void TearDown() override {
    // A call still on its way would be answered in the next test.
    EXPECT_TRUE(waitForQueuedWork(kRoundTripBoundMs));
    // Nor does a connection of it stay open.
    EXPECT_EQ(HttpManager::getInstance()->findChild<CurlLoop*>()->openSockets().size(), 0u);
    HttpConsole::setSink({});
    HttpManager::getInstance()->resetOptions();
    SharedPrefs::useFile(QString());
    Texts::clearLocale();
    // A later test without a server must not reach this broker's port.
    ServerAddresses::set(savedAddresses);
    BrokerFixture::TearDown();
  }

  // A handler that answers success with `data` on `path`.
  void serve(const QString& path, const QJsonValue& data = QJsonValue::Null, const QByteArray& method = "POST") {
    core->handle(method, path, [data](const RestCall&) { return RestCore::ok(data); });
  }

  // Runs a call and waits for its completion; nothing when none came. The
  // completion holds what it fills: a call ended later (the tear-down ends
  // what is left) completes into it, not into this returned frame.
  template <typename Start>
  std::optional<QJsonValue> complete(Start start, int timeoutMs = kRoundTripBoundMs) {
    const auto result = std::make_shared<std::optional<QJsonValue>>();
    start([result](const QJsonValue& value) { *result = value; });
    waitUntil([&] { return result->has_value(); }, timeoutMs);
    return *result;
  }

  std::optional<QJsonValue> post(const QString& path, const OrderedJsonMap& params = {}, bool loading = false) {
    return complete([&](HttpManager::Completion done) {
      HttpManager::getInstance()->post(nullptr, path, loading, params, std::move(done));
    });
  }

  // The broker's view of the last request to `path`.
  std::optional<RestCheckOutcome> outcome(const QString& path) {
    waitUntil([&] { return core->lastOutcome(path).has_value(); }, kRoundTripBoundMs);
    return core->lastOutcome(path);
  }

  QString consoleText() const { return console.join(u'\n'); }

  // Points the REST base address at `baseUrl` (a server of the test's own).
  static void pointRestAt(const QString& baseUrl) {
    ServerAddresses addresses = ServerAddresses::current();
    addresses.apiBaseUrl = baseUrl;
    ServerAddresses::set(addresses);
  }

  QTemporaryDir prefsDir;
  ServerAddresses savedAddresses;
  FakeClock clock{kNow};
  FakeLoadingOverlay loading;
  FakeNavigator navigator;
  FakeSessionEnd sessionEnd;
  RestCore* core = nullptr;
  QStringList console;
};
