#pragma once

#include "account/bank_card/logo_fetches.h"
#include "router/controller_registry.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_toast.h"
#include "utils/http/rest_client_fixture.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QJsonArray>

// The mine page's controllers against the in-process broker: a REST session
// of the demo user, toasts recorded, routes a test answers itself, and the
// bodies the broker received. The logo fetches a shown card list started end
// with the test (any page of the mine area may show it).
class MineRestFixture : public RestClientFixture {
 protected:
  static inline const QString kToken = QStringLiteral("mine-session-token");
  static constexpr qint64 kUser = 46;

  void SetUp() override {
    RestClientFixture::SetUp();
    SharedPrefs::setString(QLatin1String(PrefKeys::kToken), kToken);
    SharedPrefs::setInt(QLatin1String(PrefKeys::kUserId), kUser);
    core->openSession(kToken, kUser);
  }

  void TearDown() override {
    endLogoFetches();
    ControllerRegistry::clear();
    drainEvents();
    RestClientFixture::TearDown();
  }

  // `path` answers success with `data`.
  void answer(const QString& path, const QJsonValue& data) { serve(path, data); }
  // `path` answers a business failure saying `msg`.
  void refuse(const QString& path, const QString& msg) {
    core->handle("POST", path, [msg](const RestCall&) { return RestCore::envelope(QStringLiteral("1"), msg); });
  }

  // How many requests reached `path`.
  int calls(const QString& path) const {
    int n = 0;
    for (const RestCheckOutcome& o : core->outcomes()) n += o.path.endsWith(path) ? 1 : 0;
    return n;
  }
  bool waitForCalls(const QString& path, int count) {
    return waitUntil([&] { return calls(path) >= count; });
  }
  // The body of the last request to `path` without the common parameters.
  OrderedJsonMap body(const QString& path) const {
    OrderedJsonMap own;
    const QList<RestCheckOutcome> all = core->outcomes();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
      if (!it->path.endsWith(path)) continue;
      static const QStringList common{"marketNo", "versionNo", "token", "uid", "userid", "language"};
      for (const auto& [key, value] : it->params)
        if (!common.contains(key)) own.insert(key, value);
      return own;
    }
    return own;
  }

  FakeToast toasts;
};
