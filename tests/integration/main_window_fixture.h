#pragma once

#include "login_fixture.h"
#include "main_window_host.h"

#include "api_account/notice_board.h"
#include "pages/main/fake_screen_info.h"
#include "quote/quote_script.h"
#include "server_universe_mark.h"
#include "support/fakes/fake_connectivity.h"

#include "pages/main/index_bar.h"
#include "pages/main/main_page.h"
#include "pages/main/window_buttons.h"
#include "pages/mine/pc/account/my_account_for_page.h"
#include "pages/mine/pc/account/my_account_page.h"
#include "pages/mine/pc/account/my_title_show_page.h"
#include "pages/mine/pc/account/wallet_cells.h"
#include "pages/mine/pc/mine_page.h"
#include "pages/splash/splash_logic.h"
#include "services/api/market_api.h"
#include "widgets/controls/qd_click_image_and_title_btn.h"

#include <QLabel>
#include <QStackedWidget>

// The main window after a real sign-in against the local broker: the splash
// tables (universe, rates) loaded from the broker, the sign-in window taken
// through e-mail and trade password, then the "/main" page built in a shown
// window with its real controller and both real sockets. Connectivity and
// the screen are fakes; the broker's quotes are scripted.
class MainWindowFixture : public LoginFixture {
 protected:
  // The splash's tables without its start step (no configuration round).
  class TablesOnlySplash : public SplashLogic {
   public:
    using SplashLogic::SplashLogic;
    void onInit() override {}
  };

  void SetUp() override {
    LoginFixture::SetUp();
    if (HasFatalFailure()) return;
    quotes = std::make_unique<QuoteScript>(broker().component<QuoteServer>());
    // Only the server's universe: with the shipped copy first, two universes
    // of 30,000 securities were read and filed before each test, which ran
    // past the round-trip bound on a busy machine. No test here looks at the
    // shipped copy (the start-up tests do).
    MarketApi::setShippedUniverseSource([] { return std::optional<QString>(); });
    SplashLoaders loaders = SplashLoaders::real();
    loaders.stockIndex = markServerUniverse(loaders.stockIndex, broker(), &serverUniverseIn);
    // Registered as the splash controller, where other screens look it up.
    splash = static_cast<TablesOnlySplash*>(
        ControllerRegistry::put<SplashLogic>(new TablesOnlySplash(new SplashState(), loaders)));
    splash->getStockData();
    splash->getRateData();
    // A universe of 30,000 securities read and indexed: slow on a loaded machine.
    ASSERT_TRUE(
        waitUntil([&] { return splash->state()->ratesLoaded && serverUniverseIn && !splash->universePending(); },
                  kRoundTripBoundMs))
        << "the server's universe filed into the maps";
  }

  void TearDown() override {
    window.reset();
    quotes.reset();
    LoginFixture::TearDown();
    MarketApi::setShippedUniverseSource({});
  }

  // Builds "/main" as the route would and shows it.
  void openMain() {
    page = showMainWindow(window);
    main = page->logic();
  }

  // Signed in, "/main" open, units and positions loaded and subscribed.
  void openSignedIn(const QString& login = QString::fromLatin1(DemoAccount::kTradeAccount)) {
    signInWithSockets(login);
    if (HasFatalFailure()) return;
    openMain();
    ASSERT_TRUE(waitUntil(
        [&] {
          return st().unitsLoaded && !st().positionMap.isEmpty() && st().indexBarList.size() == 3 &&
                 quoteKeys().contains(QStringLiteral("00700_XHKG"));
        },
        kRoundTripBoundMs))
        << toast.texts.join(u'|').toStdString() << " units " << st().unitsLoaded << " positions "
        << st().positionMap.size() << " indices " << st().indexBarList.size() << " keys "
        << quoteKeys().join(u',').toStdString() << " login " << st().loginType;
  }

  MainState& st() { return *main->state(); }
  QuoteServer& quoteServer() { return broker().component<QuoteServer>(); }
  QStringList quoteKeys() { return quoteServer().subscribedKeys(); }
  // Requests the REST service received on `path` (without the leading "/").
  int restCalls(const QString& path) {
    int n = 0;
    for (const RestCheckOutcome& o : core().outcomes()) n += o.path == u'/' + path ? 1 : 0;
    return n;
  }

  // Whether the broker saw a GetTick for exactly `codes` with `businType`.
  bool askedTick(const QString& codes, int businType) {
    for (const RestCheckOutcome& o : core().outcomes())
      if (o.path == QStringLiteral("/apix/v1/hqdata/GetTick") &&
          o.params.value(QStringLiteral("contractNo")).toString() == codes &&
          o.params.value(QStringLiteral("businType")).toInteger() == businType)
        return true;
    return false;
  }

  // Replies the client received on `path`, counted from the printed HTTP lines.
  int responses(const QString& path) {
    int n = 0;
    bool inResponse = false;
    for (const QString& line : httpConsole) {
      if (line.contains(QStringLiteral("=== RESPONSE ===")))
        inResponse = true;
      else if (line.contains(QStringLiteral("=== REQUEST ===")))
        inResponse = false;
      else if (inResponse && line.contains(u'/' + path)) {
        ++n;
        inResponse = false;
      }
    }
    return n;
  }

  int accepted(SocketKind kind) { return int(recorder().connections(kind).size()); }
  int closed(SocketKind kind) {
    int n = 0;
    for (const RecordedConnection& c : recorder().connections(kind)) n += c.closed ? 1 : 0;
    return n;
  }

  // What the index bar shows, one "name price change percent" per entry.
  QStringList indexBarTexts() { return page->indexBar()->shownTexts(); }
  QString networkTitle() { return page->networkIndicator()->titleLabel()->text(); }
  // The account overview's current principal: of the wallet ("Wallet") or
  // of the HKD column ("HKD").
  QString mineCell(const QString& unit, const QString& field) {
    auto* mine = qobject_cast<MinePage*>(page->page(MainState::kMine));
    MyAccountPage* account = mine ? mine->account() : nullptr;
    if (!account || field != QLatin1String("currentCash")) return QStringLiteral("<no cell>");
    if (unit == QLatin1String("Wallet")) return account->card()->walletCells()->value(0)->text();
    if (unit == QLatin1String("HKD")) return account->columns()->valueText(0, 0);
    return QStringLiteral("<no cell>");
  }

  FakeConnectivity connectivity;
  FakeScreenInfo screen;
  std::unique_ptr<QuoteScript> quotes;
  TablesOnlySplash* splash = nullptr;
  bool serverUniverseIn = false;
  std::unique_ptr<QWidget> window;
  MainPage* page = nullptr;
  MainLogic* main = nullptr;
};
