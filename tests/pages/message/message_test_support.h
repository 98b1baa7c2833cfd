#pragma once

#include "api_account/demo_account.h"
#include "api_account/notice_board.h"
#include "pages/main/main_logic.h"
#include "pages/message/message_logic.h"
#include "router/controller_registry.h"
#include "services/bean/login/resp_email_login.h"
#include "support/database_answer.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_toast.h"
#include "support/fakes/seam_journal.h"
#include "support/leftover_check.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/http/rest_client_fixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

// The message centre against the in-process broker: a database of its own,
// the demo user signed in (securities account logged in unless a test says
// otherwise), toasts recorded, and the notice traffic the broker saw.
class MessageFixture : public RestClientFixture {
 protected:
  static constexpr qint64 kUser = DemoAccount::kUserId;
  static inline const QString kToken = QStringLiteral("message-token");
  static inline const QString kQueryPath = QStringLiteral("/FinanceAppAPI/sysnotice/query");
  static inline const QString kUpdatePath = QStringLiteral("/FinanceAppAPI/sysnotice/update");

  void SetUp() override {
    RestClientFixture::SetUp();
    ASSERT_TRUE(dbDir.isValid());
    database = std::make_unique<DBManager>(dbDir.filePath(QStringLiteral("database/Test.db")), 1);
    previousDatabase = DBManager::setInstance(database.get());
    board = &NoticeBoard::of(broker());
    SeamJournal::clear();
  }

  void TearDown() override {
    LeftoverCheck::expectNoDatabaseReplyOnItsWay();
    ControllerRegistry::clear();
    drainEvents();
    DBManager::setInstance(previousDatabase);
    database.reset();
    drainEvents();
    RestClientFixture::TearDown();
  }

  // Stores the demo user with the securities account in `status` ("1":
  // logged in) and opens the REST session of its token.
  void signIn(const QString& status = QStringLiteral("1")) {
    const QJsonObject data{
        {"token", kToken},
        {"userId", kUser},
        {"mail", "demo@seldra.local"},
        {"mobile", "61234567"},
        {"mobileType", "852"},
        {"realName", "Demo"},
        {"state", 0},
        {"list", QJsonArray{QJsonObject{
                     {"accountType", "3"}, {"status", status}, {"accountNo", "80001234"}, {"statusStr", "ok"}}}}};
    const auto reply = RespEmailLogin::fromJson(QJsonObject{{"code", 0}, {"msg", "ok"}, {"data", data}});
    ASSERT_TRUE(reply.has_value());
    const auto saved = databaseAnswer<qint64>([&](QObject* c, auto done) { database->saveUser(*reply, c, done); });
    ASSERT_TRUE(saved.has_value());
    ASSERT_GT(saved->value, 0);
    core->openSession(kToken, kUser);
  }

  // The main window's controller, for the unread probe only: its start step
  // loads nothing.
  class ProbeOnlyMainLogic final : public MainLogic {
   public:
    using MainLogic::MainLogic;
    void onInit() override {}
  };
  MainLogic* startMainLogic() {
    return ControllerRegistry::put<MainLogic>(new ProbeOnlyMainLogic(new MainState(), MainSockets{}, MainDialogs{}));
  }

  MessageLogic* startLogic() {
    logic = ControllerRegistry::put(new MessageLogic(new MessageState()));
    replaced = std::make_unique<QSignalSpy>(logic, &MessageLogic::listChanged);
    return logic;
  }

  // Every database job queued so far has answered.
  void settleDatabase() {
    ASSERT_TRUE(databaseAnswer<bool>([&](QObject* c, auto done) { database->isStockLogin(c, done); }));
    drainEvents();
  }

  // The page view arrives at `page`.
  void arrive(double page = MessageLogic::kMessagePage) {
    MainNavigation::announcePageChange(page, false);
    drainEvents();
  }

  // Waits until the list was replaced once more than `before` times.
  bool waitForReplace(int before) {
    return waitUntil([&] { return replaced->count() > before; }, kRoundTripBoundMs);
  }
  // Arrives at the page and waits for the new list.
  void load() {
    const int before = int(replaced->count());
    arrive();
    ASSERT_TRUE(waitForReplace(before));
  }

  // The notice requests the broker saw, in the order they arrived: "query
  // start size state" or "update ids state" (ids as sent, when sent as text).
  QStringList traffic() const {
    QStringList out;
    for (const RestCheckOutcome& outcome : core->outcomes()) {
      const OrderedJsonMap& p = outcome.params;
      if (outcome.path.endsWith(QStringLiteral("sysnotice/query")))
        out << QStringLiteral("query %1 %2 %3")
                   .arg(p.value("start").toInteger())
                   .arg(p.value("size").toInteger())
                   .arg(p.value("state").toInteger());
      else if (outcome.path.endsWith(QStringLiteral("sysnotice/update")))
        out << QStringLiteral("update %1 %2")
                   .arg(p.value("id").isString() ? p.value("id").toString() : QStringLiteral("(id not text)"))
                   .arg(p.value("state").toInteger());
    }
    return out;
  }
  bool waitForTraffic(int count) {
    return waitUntil([&] { return traffic().size() >= count; }, kRoundTripBoundMs);
  }

  QList<qint64> listedIds() const {
    QList<qint64> ids;
    for (const MessageInfo& info : logic->state()->messageList) ids << info.id.value_or(-1);
    return ids;
  }

  QTemporaryDir dbDir;
  std::unique_ptr<DBManager> database;
  DBManager* previousDatabase = nullptr;
  NoticeBoard* board = nullptr;
  FakeToast toast;
  MessageLogic* logic = nullptr;
  std::unique_ptr<QSignalSpy> replaced;
};
