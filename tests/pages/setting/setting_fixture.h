#pragma once

#include "api_account/account_book.h"
#include "api_account/demo_account.h"
#include "pages/setting/setting_session.h"
#include "router/controller_registry.h"
#include "services/bean/login/resp_email_login.h"
#include "support/database_answer.h"
#include "support/event_loop_wait.h"
#include "support/fakes/console_capture.h"
#include "support/fakes/fake_toast.h"
#include "support/fakes/fake_window_frame.h"
#include "support/leftover_check.h"
#include "utils/database/db_manager.h"
#include "utils/http/rest_client_fixture.h"
#include "widgets/dialog/dialog.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The settings against the in-process broker: a database of its own with the
// demo user stored (fields a test chooses), the REST session of its token,
// the main window's session record, toasts, window frame and navigator
// recorded, sockets' ends recorded.
class SettingFixture : public RestClientFixture {
 protected:
  static constexpr qint64 kUser = DemoAccount::kUserId;
  static inline const QString kToken = QStringLiteral("setting-token");
  static inline const QString kMail = QString::fromLatin1(DemoAccount::kEmail);

  void SetUp() override {
    RestClientFixture::SetUp();
    ASSERT_TRUE(dbDir.isValid());
    database = std::make_unique<DBManager>(dbDir.filePath(QStringLiteral("database/Test.db")), 1);
    previousDatabase = DBManager::setInstance(database.get());
    previousSession = SettingSession::install(&session);
    book = &AccountBook::of(broker());
  }

  void TearDown() override {
    LeftoverCheck::expectNoDatabaseReplyOnItsWay();
    // A dialog may own others (those its tabs opened): delete what is left.
    QList<QPointer<Dialog>> open;
    for (Dialog* dialog : Dialog::openDialogs()) open << dialog;
    for (const QPointer<Dialog>& dialog : open) delete dialog.data();
    ControllerRegistry::clear();
    drainEvents();
    SettingSession::install(previousSession);
    DBManager::setInstance(previousDatabase);
    database.reset();
    drainEvents();
    RestClientFixture::TearDown();
  }

  // Stores the demo user with `extra` fields over the defaults, opens its
  // REST session and fills the main window's record (trade account logged
  // in unless `loginType` says otherwise).
  void signIn(const QJsonObject& extra = {}, int loginType = 2) {
    QJsonObject data{
        {"token", kToken},
        {"userId", kUser},
        {"mail", kMail},
        {"mailNo", "d****o@seldra.local"},
        {"mobile", "61234567"},
        {"mobileNo", "6****7"},
        {"mobileType", "852"},
        {"realName", "陈示例"},
        {"male", "1"},
        {"state", 0},
        {"list",
         QJsonArray{QJsonObject{
             {"accountType", "3"}, {"status", "1"}, {"accountNo", DemoAccount::kTradeAccount}, {"statusStr", "ok"}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) data.insert(it.key(), it.value());
    const auto reply = RespEmailLogin::fromJson(QJsonObject{{"code", 0}, {"msg", "ok"}, {"data", data}});
    ASSERT_TRUE(reply.has_value());
    const auto saved = databaseAnswer<qint64>([&](QObject* c, auto done) { database->saveUser(*reply, c, done); });
    ASSERT_TRUE(saved.has_value());
    ASSERT_GT(saved->value, 0);
    core->openSession(kToken, kUser);
    session.user = storedUser();
    session.hasUser = true;
    session.loginType = loginType;
    session.accountNo = QString::fromLatin1(DemoAccount::kTradeAccount);
    session.context = &mainContext;
  }

  DBUser storedUser() {
    const auto user = databaseAnswer<DBUser>([&](QObject* c, auto done) { database->getUser(c, done); });
    EXPECT_TRUE(user.has_value());
    return user ? user->value : DBUser();
  }

  // Every database job queued so far has answered.
  void settleDatabase() {
    ASSERT_TRUE(databaseAnswer<bool>([&](QObject* c, auto done) { database->isStockLogin(c, done); }));
    drainEvents();
  }

  // Requests the broker saw on `path` ("FinanceAppAPI/...").
  int requestsTo(const QString& path) const {
    int n = 0;
    for (const RestCheckOutcome& o : core->outcomes())
      if (o.path.endsWith(path)) ++n;
    return n;
  }
  std::optional<RestCheckOutcome> lastTo(const QString& path) const {
    const QList<RestCheckOutcome> all = core->outcomes();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->path.endsWith(path)) return *it;
    return std::nullopt;
  }
  // Waits for `count` requests on `path` and for their replies to be handled.
  bool awaitRequests(const QString& path, int count = 1) {
    const bool seen = waitUntil([&] { return requestsTo(path) >= count; });
    // With the overlay the reply is handled once it went.
    waitUntil([&] { return !loading.showing; }, 2000);
    drainEvents();
    settleDatabase();
    drainEvents();
    return seen;
  }

  static void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  QTemporaryDir dbDir;
  std::unique_ptr<DBManager> database;
  DBManager* previousDatabase = nullptr;
  SettingSessionRecord session;
  SettingSessionRecord* previousSession = nullptr;
  QObject mainContext;
  AccountBook* book = nullptr;
  FakeToast toast;
  FakeWindowFrame windowFrame;
};
