#pragma once

#include "api_account/account_book.h"
#include "api_account/demo_account.h"
#include "api_account/email_codes.h"
#include "quote/quote_server.h"
#include "rest/rest_core.h"
#include "support/broker_fixture.h"
#include "support/database_answer.h"
#include "support/event_loop_wait.h"
#include "support/fakes/console_capture.h"
#include "support/fakes/fake_loading_overlay.h"
#include "support/fakes/fake_navigator.h"
#include "support/fakes/fake_toast.h"
#include "support/fakes/fake_url_launcher.h"
#include "support/fakes/fake_window_frame.h"
#include "support/leftover_check.h"
#include "support/queued_work.h"
#include "trade/trade_server.h"

#include "common/server_addresses.h"
#include "customers/customer_config_manager.h"
#include "pages/login/login_logic.h"
#include "router/controller_registry.h"
#include "utils/common/file_helpers.h"
#include "utils/database/db_manager.h"
#include "utils/http/http_console.h"
#include "utils/http/http_manager.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/socket/socket_session_end.h"
#include "utils/translation/texts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

// The REST paths of the sign-in.
namespace LoginPaths {
inline const QString kLogin = QStringLiteral("FinanceAppAPI/user/userLogin");
inline const QString kTradeLogin = QStringLiteral("FinanceAppAPI/user/loginByTradeAccount");
inline const QString kAuthLogin = QStringLiteral("FinanceAppAPI/user/grantLoginAccount");
inline const QString kGrant = QStringLiteral("FinanceAppAPI/user/setGrantLogin");
inline const QString kQuick = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");
}  // namespace LoginPaths

// The sign-in window's controller against the in-process local broker over
// real HTTP and both real sockets: a fresh profile (preferences, database,
// log), Chinese texts, and recording fakes for the toast, the loading
// overlay, the navigator, the window frame and the browser.
class LoginFixture : public BrokerFixture {
 protected:
  static QString demoEmail() { return QString::fromLatin1(DemoAccount::kEmail); }
  static QString demoPassword() { return QString::fromLatin1(DemoAccount::kPassword); }
  static QString tradePassword() { return QString::fromLatin1(DemoAccount::kTradePassword); }

  void SetUp() override {
    BrokerFixture::SetUp();
    ASSERT_TRUE(broker_);
    ASSERT_TRUE(profile.isValid());
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    SharedPrefs::useFile(profile.filePath(QStringLiteral("preferences.json")));
    FileHelpers::setLogFolder(profile.path());
    database = std::make_unique<DBManager>(profile.filePath(QStringLiteral("client.db")), 1);
    previousDatabase = DBManager::setInstance(database.get());
    ServerAddresses addresses;
    addresses.apiBaseUrl = baseUrl(ServerKind::Rest);
    addresses.tradeSocketHost = QStringLiteral("127.0.0.1");
    addresses.tradeSocketPort = ports().trade;
    addresses.quoteSocketHost = QStringLiteral("127.0.0.1");
    addresses.quoteSocketPort = ports().quote;
    ServerAddresses::set(addresses);
    HttpManager::getInstance()->resetOptions();
    HttpManager::getInstance()->setTimeouts(kRoundTripBoundMs, kRoundTripBoundMs);
    HttpConsole::setEnabled(true);
    HttpConsole::setSink([this](const QString& line) { httpConsole << line; });
  }

  void TearDown() override {
    LeftoverCheck::expectNoDatabaseReplyOnItsWay();
    expectNoSecretPrinted();
    ControllerRegistry::clear();
    // As a sign-out ends them: a push of this test's last moments must not
    // refresh the next test's window, nor its outages delay the next test's
    // connections.
    SocketSessionEnd().endSockets();
    expectNoConnectionLeftTrying();
    drainEvents();
    HttpConsole::setSink({});
    HttpManager::getInstance()->resetOptions();
    DBManager::setInstance(previousDatabase);
    // Queued universe decoding, log lines and cache writes would make the
    // deleted folder again.
    EXPECT_TRUE(waitForQueuedWork(kRoundTripBoundMs));
    FileHelpers::setLogFolder(QString());
    SharedPrefs::useFile(QString());
    ServerAddresses::set(ServerAddresses());
    Texts::clearLocale();
    BrokerFixture::TearDown();
  }

  // Both sockets as a new session finds them: no attempt under way or
  // waiting, and no back-off grown by this test's outages.
  static void expectNoConnectionLeftTrying() {
    const SocketManager& trade = SocketManager::instance();
    const MQSocketManager& quote = MQSocketManager::instance();
    EXPECT_FALSE(trade.attemptInFlight() || trade.connectScheduled()) << "a trade connection still on its way";
    EXPECT_FALSE(quote.attemptInFlight() || quote.connectScheduled()) << "a quote connection still on its way";
    EXPECT_EQ(trade.backoff().failures(), 0) << "the trade socket's back-off outlives the test";
    EXPECT_EQ(quote.backoff().failures(), 0) << "the quote socket's back-off outlives the test";
  }

  LoginLogic* start() {
    logic = ControllerRegistry::put(new LoginLogic());
    return logic;
  }
  LoginState& s() { return *logic->state(); }
  AccountBook& book() { return AccountBook::of(broker()); }
  RestCore& core() { return RestCore::of(broker()); }
  TradeServer& tradeServer() { return broker().component<TradeServer>(); }

  // Pane 1 filled for its mode, with the right picture code.
  void fillEmailPane(const QString& email, const QString& secret) {
    noteSecret(secret);
    s().emailController.setText(email);
    (s().loginType == LoginState::kLoginByCode ? s().emailCaptchaController : s().passwordController).setText(secret);
    s().imageCaptchaController.setText(s().imageCaptcha);
  }
  void usePasswordMode() {
    if (s().loginType != LoginState::kLoginByPassword) logic->changeLoginType();
  }
  // E-mail + password; waits until the window left pane 1 or a toast came.
  void passwordLogin(const QString& password, const QString& login = demoEmail()) {
    usePasswordMode();
    fillEmailPane(login, password);
    logic->emailLogin();
    waitUntil(
        [&] { return s().pageIndex != LoginState::kEmailPane || !navigator.calls.isEmpty() || !toast.texts.isEmpty(); },
        kRoundTripBoundMs);
  }
  void fillAccountPane(const QString& password) {
    noteSecret(password);
    s().accountPwdController.setText(password);
    s().accountCaptchaController.setText(s().accountImageCaptcha);
  }
  // E-mail (or account name) and password, then the trade password: the
  // securities account is logged in, both sockets are up and "/main" was
  // asked for (again, when signing in a second time).
  void signInWithSockets(const QString& login = demoEmail(), const QString& tradePwd = tradePassword()) {
    navigator.calls.clear();
    const qsizetype tradeLoginsBefore = tradeServer().logins.size();
    start();
    passwordLogin(demoPassword(), login);
    // Toasts of an earlier sign-in may have ended passwordLogin's wait early.
    ASSERT_TRUE(waitUntil([&] { return s().pageIndex == LoginState::kAccountPane; }, kRoundTripBoundMs))
        << toast.texts.join(u'|').toStdString();
    fillAccountPane(tradePwd);
    logic->accountLogin(false);
    ASSERT_TRUE(reachedMain()) << toast.texts.join(u'|').toStdString();
    ASSERT_TRUE(bothSocketsUp(tradeLoginsBefore));
  }
  bool reachedMain() {
    return waitUntil([&] { return navigator.calls.contains(QStringLiteral("replace:/main")); }, kRoundTripBoundMs);
  }
  // A connection counts as up on the client's side as soon as it connects,
  // before its login reaches the broker: the broker must have read a trade
  // login beyond the `loginsBefore` it held before this sign-in (a second
  // sign-in's socket is not up on the strength of the first one's login).
  bool bothSocketsUp(qsizetype loginsBefore = 0) {
    return waitUntil(
        [&] {
          return tradeServer().logins.size() > loginsBefore &&
                 SocketManager::instance().connectStatus() == SocketManager::ConnectStatusEnum::connect &&
                 MQSocketManager::instance().connectStatus() == MQSocketManager::ConnectStatusEnum::connect;
        },
        kRoundTripBoundMs);
  }
  // The request's own keys among `wanted`, in the order they were sent.
  static QStringList ownKeys(const RestCheckOutcome& outcome, const QStringList& wanted) {
    QStringList keys;
    for (const QString& key : outcome.params.keys()) {
      if (wanted.contains(key)) keys << key;
    }
    return keys;
  }
  std::optional<RestCheckOutcome> request(const QString& path) {
    waitUntil([&] { return core().lastOutcome(path).has_value(); }, kRoundTripBoundMs);
    return core().lastOutcome(path);
  }
  DBUserTradeAccount storedAccount() {
    const auto out = databaseAnswer<DBUserTradeAccount>(
        [](QObject* c, auto done) { DBManager::getInstance().getTradeAccount(3, c, done); });
    return out ? out->value : DBUserTradeAccount();
  }
  DBUser storedUser() {
    const auto out = databaseAnswer<DBUser>([](QObject* c, auto done) { DBManager::getInstance().getUser(c, done); });
    return out ? out->value : DBUser();
  }
  // The secrets of the last login attempts are gone from the window.
  void expectInputsCleared() {
    for (const FieldText* input : {&s().passwordController, &s().emailCaptchaController, &s().imageCaptchaController,
                                   &s().accountPwdController, &s().accountCaptchaController}) {
      EXPECT_TRUE(input->text().isEmpty()) << "an input kept a secret";
    }
  }
  // A typed password (and the MD5 form the client sends) or code.
  void noteSecret(const QString& secret) {
    if (secret.size() < 6) return;  // too short to tell apart from other output
    secrets << secret << DemoAccount::md5Hex(secret);
  }
  // No typed password, its MD5, e-mail code or session token in the console
  // capture, the printed HTTP lines or any log file of the run.
  void expectNoSecretPrinted() {
    QStringList all = secrets + EmailCodes::of(broker()).sent() + book().allTokens();
    const QString stored = SharedPrefs::getString(PrefKeys::kToken);
    if (stored.size() >= 16) all << stored;
    const QString printed = everythingPrinted();
    for (const QString& secret : all) {
      // Bounded by non-alphanumerics, so that a code is not found inside a time stamp.
      const QRegularExpression alone(QStringLiteral("(?<![0-9A-Za-z])") + QRegularExpression::escape(secret) +
                                     QStringLiteral("(?![0-9A-Za-z])"));
      EXPECT_FALSE(alone.match(printed).hasMatch()) << "printed a credential of " << secret.size() << " characters";
    }
  }
  // Everything the client printed or logged.
  QString everythingPrinted() {
    FileHelpers::waitForPending();
    QString all = httpConsole.join(u'\n') + u'\n' + console.lines().join(u'\n');
    for (const QFileInfo& file : QDir(profile.path()).entryInfoList(QDir::Files)) {
      if (file.suffix() == QLatin1String("db")) continue;
      if (file.fileName() == QLatin1String("preferences.json")) continue;
      QFile f(file.filePath());
      if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
    }
    return all;
  }

  QTemporaryDir profile;
  std::unique_ptr<DBManager> database;
  DBManager* previousDatabase = nullptr;
  ConsoleCapture console;
  FakeToast toast;
  FakeLoadingOverlay loading;
  FakeNavigator navigator;
  FakeWindowFrame frame;
  FakeUrlLauncher browser;
  QStringList httpConsole;
  QStringList secrets;
  LoginLogic* logic = nullptr;
};
