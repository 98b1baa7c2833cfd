#pragma once

#include "main_window_fixture.h"
#include "open_dialog.h"
#include "tab_taps.h"

#include "api_account/demo_users.h"
#include "api_account/session_expiry.h"
#include "api_funds/bank_card_seed.h"
#include "api_funds/funds_state.h"
#include "api_funds/money_book.h"
#include "api_trade/trade_book.h"
#include "market/market_watchlist.h"
#include "universe/security_master.h"

#include "pages/main/frame_coalescer.h"
#include "pages/main/navigation_rail.h"
#include "pages/main/stock_search_field.h"
#include "pages/main/suggestion_list_model.h"
#include "pages/main/window_buttons.h"
#include "pages/mine/pc/account/my_account_logic.h"
#include "pages/mine/pc/account/my_account_page.h"
#include "pages/mine/pc/account/my_operation_page.h"
#include "pages/mine/pc/account/outline_button.h"
#include "pages/mine/pc/capital_flow/capital_flow_page.h"
#include "pages/mine/pc/mine_box.h"
#include "pages/mine/pc/mine_page.h"
#include "pages/setting/account_safety_page.h"
#include "pages/setting/basic_info_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/trade_history/history_list_page.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "router/app_window.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/common_dialog.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>

// A customer of the local broker and what only this customer has, as the
// client shows it: the texts that must never show while another is signed in.
struct SessionCustomer {
  qint64 userId = 0;
  QString login;         // account name signed in with
  QString accountNo;     // securities account
  QStringList ownTexts;  // filled by distinguish(): found inside any text
  QStringList ownCells;  // filled by distinguish(): found as a whole text
  int tradeLists = 0;    // the trade page's list tabs, waited for when known
};

// Whole sessions in the real application window: its route stack and
// overlays, "/login" built by its route, the sign-in driven through that
// route's controller against the local broker over HTTP and both sockets,
// "/main" built by the route the sign-in replaces it with, and the sign-out
// taken the ways a customer meets it (the settings' "退出登录", the account
// closed in the settings, a kick-out pushed on the trade socket, a token the
// REST server refuses).
class SessionSwitchFixture : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    auto* app = new AppWindow();
    window.reset(app);
    app->resize(1366, 720);
    app->show();
    QApplication::setActiveWindow(app);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app));
    ASSERT_TRUE(routes().push(QStringLiteral("/login")));
  }

  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();
    MainWindowFixture::TearDown();
  }

  RouteStack& routes() { return static_cast<AppWindow*>(window.get())->routes(); }

  static SessionCustomer customer(qint64 userId, const char* login, const char* accountNo, int tradeLists = 0) {
    SessionCustomer who;
    who.userId = userId;
    who.login = QString::fromLatin1(login);
    who.accountNo = QString::fromLatin1(accountNo);
    who.tradeLists = tradeLists;
    return who;
  }
  static SessionCustomer demo() {
    return customer(DemoAccount::kUserId, DemoAccount::kTradeAccount, DemoAccount::kTradeAccount);
  }
  // Securities lending and algorithmic orders on: the list tabs are positions,
  // orders, algorithmic orders, history and the lending pool.
  static SessionCustomer trader() {
    return customer(DemoUsers::kTraderId, DemoUsers::kTraderName, DemoUsers::kTraderAccount, 5);
  }
  static SessionCustomer organ() {
    return customer(DemoUsers::kOrganId, DemoUsers::kOrganName, DemoUsers::kOrganAccount);
  }
  // A corporate customer with an empty watchlist.
  static SessionCustomer corporate() {
    return customer(DemoUsers::kCorporateId, DemoUsers::kCorporateName, DemoUsers::kCorporateAccount);
  }

  // Data of `who` that no other customer has, made on the broker before the
  // sign-in: a bank card, a pending deposit of an odd amount and an open
  // order of an odd quantity.
  void distinguish(SessionCustomer& who, const QString& cardNo, qint64 depositCents) {
    QJsonObject card = BankCardSeed::personalCard(0, cardNo, QStringLiteral("003"), QStringLiteral("Harbour Branch"),
                                                  QStringLiteral("中国"), QStringLiteral("香港"), QString(), QString());
    card.remove(QStringLiteral("id"));
    ASSERT_TRUE(FundsState::of(broker()).saveCard(who.userId, card));
    MoneyBook::of(broker()).listPending(who.userId, 3, QStringLiteral("入金"), QStringLiteral("待审核"), 1,
                                        QStringLiteral("HKD"), depositCents);
    TradeBook& trades = TradeBook::of(broker());
    const CustomerBook& book = trades.customer(who.userId);
    ASSERT_FALSE(book.positions.isEmpty());
    const BookUnit* hkd = trades.unitFor(who.userId, QStringLiteral("HKD"));
    ASSERT_TRUE(hkd);
    BookOrder order;
    order.unitId = hkd->unitId;
    order.stockId = book.positions.first().stockId;
    order.status = QStringLiteral("2");
    order.amount = depositCents % 100'000;
    order.price = 0.5;
    order.created = order.modified = QDateTime::currentDateTime();
    trades.addOrder(who.userId, order);
    // Amounts show grouped: "76,543.21".
    who.ownTexts = {who.accountNo, BankCardSeed::maskedNumber(cardNo),
                    QLocale(QLocale::English).toString(double(depositCents) / 100, 'f', 2)};
    // An open order's quantity, as its cell shows it.
    who.ownCells = {QLocale(QLocale::English).toString(order.amount)};
  }

  // Signs in through the "/login" route's controller; "/main" shows with
  // its accounts loaded.
  void signIn(const SessionCustomer& who) {
    ASSERT_EQ(routes().current(), QStringLiteral("/login"));
    logic = ControllerRegistry::find<LoginLogic>();
    ASSERT_TRUE(logic);
    const qsizetype tradeLoginsBefore = tradeServer().logins.size();
    passwordLogin(demoPassword(), who.login);
    ASSERT_TRUE(waitUntil([&] { return s().pageIndex == LoginState::kAccountPane; }, kRoundTripBoundMs));
    fillAccountPane(tradePassword());
    logic->accountLogin(false);
    ASSERT_TRUE(waitUntil([&] { return routes().current() == QLatin1String("/main"); }, kRoundTripBoundMs));
    page = qobject_cast<MainPage*>(routes().currentPage());
    ASSERT_TRUE(page);
    main = page->logic();
    ASSERT_TRUE(waitUntil(
        [&] {
          return st().unitsLoaded && !st().positionMap.isEmpty() && st().dbUser.userId == who.userId &&
                 st().stockTradeAccount.accountNo == who.accountNo;
        },
        kRoundTripBoundMs));
    ASSERT_TRUE(bothSocketsUp(tradeLoginsBefore));
    tradeLists = who.tradeLists;
  }

  // The settings that the rail's gear opens.
  SettingDialog* openSettings() {
    // A tap on the gear is a tap in the window: it is the active one.
    QApplication::setActiveWindow(window.get());
    main->setting();
    drainEvents();
    return openDialog<SettingDialog>();
  }

  // "退出登录" in the settings.
  void signOutThroughSettings() {
    SettingDialog* settings = openSettings();
    ASSERT_TRUE(settings);
    auto* basic = dynamic_cast<BasicInfoPage*>(settings->headline()->currentTab());
    ASSERT_TRUE(basic);
    tap(basic->signOutButton());
    ASSERT_TRUE(signedOut());
  }

  // The settings' account tab, tapped.
  static AccountSafetyPage* accountSafety(SettingDialog* settings) {
    tap(settings->headline()->tabRow()->items().at(1));
    return dynamic_cast<AccountSafetyPage*>(settings->headline()->currentTab());
  }

  // The account closed in the settings' account tab and confirmed: the
  // broker takes the request and the client signs out on its own.
  void closeTheAccount() {
    SettingDialog* settings = openSettings();
    ASSERT_TRUE(settings);
    AccountSafetyPage* safety = accountSafety(settings);
    ASSERT_TRUE(safety);
    ASSERT_TRUE(waitUntil([&] { return safety->closeAccountButton() && safety->closeAccountButton()->isVisible(); }));
    tap(safety->closeAccountButton());
    CommonDialog* confirm = shownDialog<CommonDialog>();
    ASSERT_TRUE(confirm);
    tap(confirm->confirmButton());
    ASSERT_TRUE(signedOut());
  }

  // With the capital flow's record types dropped down, the trade server
  // answers the session as expired (another device signed in).
  void kickedOut() {
    showPage(MainState::kMine);
    tapTab(minePage()->tabBar(), MineState::kCapitalFlow);
    tap(static_cast<CapitalFlowPage*>(minePage()->tabPage(MineState::kCapitalFlow))->typeBox());
    ASSERT_TRUE(PopToastManager::instance().isShowing());
    ASSERT_GT(tradeServer().push(SYS_OP_INIT, {}, 3), 0);
    ASSERT_TRUE(signedOut());
  }

  // The servers forget the session; the statements, opened next, ask for
  // their list and are refused. Any call the window makes on its own from the
  // moment the servers forget may meet the refusal first and end the session
  // before the tap (the page is gone then), which is the same path.
  void tokenRefused(qint64 userId) {
    showPage(MainState::kMine);
    const QPointer<MinePage> mine = minePage();
    ASSERT_TRUE(mine);
    SessionExpiry::expireAll(broker(), userId);
    if (mine) tap(mine->account()->actions()->button(MyAccountLogic::Action::kStatement));
    ASSERT_TRUE(signedOut());
  }

  // Nothing but the sign-in page shows: no dialog, no pop-up, no other window.
  static std::string shownOverTheSignIn(QWidget* window) {
    QStringList left;
    if (PopToastManager::instance().isShowing()) left << QStringLiteral("pop-up");
    for (Dialog* dialog : Dialog::openDialogs()) left << QString::fromLatin1(dialog->metaObject()->className());
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != window && top->isVisible()) left << QString::fromLatin1(top->metaObject()->className());
    return left.join(u' ').toStdString();
  }

  bool signedOut() {
    const bool out = waitUntil([&] { return routes().current() == QLatin1String("/login"); }, kRoundTripBoundMs);
    page = nullptr;
    main = nullptr;
    drainEvents();
    return out;
  }

  void showMessages() {
    tap(page->titleBar()->messageButton());
    ASSERT_TRUE(waitUntil([&] { return page->pages()->currentIndex() == MainState::kMessage; }));
  }

  static void tap(QWidget* widget) {
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    drainEvents();
  }

  void showPage(MainState::Page index) {
    tap(page->rail()->item(index));
    ASSERT_TRUE(waitUntil([&] { return page->pages()->currentIndex() == index; }));
  }

  MinePage* minePage() { return qobject_cast<MinePage*>(page->page(MainState::kMine)); }
  TradePage* tradePage() { return qobject_cast<TradePage*>(page->page(MainState::kTrade)); }

  // Once the replies came, what shows is added to `seen`, each text once:
  // the market list alone holds hundreds of thousands of cells, most alike,
  // which piled up over a session's looks to millions of texts and made a
  // test overrun its entry's time under load.
  void look(QStringList& seen) {
    settle();
    seen << everyText();
    seen.removeDuplicates();
  }

  // Each tab of the mine page in turn.
  void visitMine(QStringList& seen) {
    showPage(MainState::kMine);
    MinePage* mine = minePage();
    ASSERT_TRUE(mine);
    look(seen);
    for (int tab = 0; tab < MineState::kTabCount; ++tab) {
      tapTab(mine->tabBar(), tab);
      ASSERT_TRUE(waitUntil([&] { return mine->shownTab() == tab && mine->tabPage(tab); }));
      look(seen);
    }
  }

  // The statements and today's rates, each opened from the account overview and closed again.
  void visitMineDialogs(QStringList& seen) {
    showPage(MainState::kMine);
    MyOperationPage* actions = minePage()->account()->actions();
    for (QWidget* opener : {static_cast<QWidget*>(actions->button(MyAccountLogic::Action::kStatement)),
                            static_cast<QWidget*>(actions->rateButton())}) {
      const qsizetype before = Dialog::openDialogs().size();
      tap(opener);
      ASSERT_TRUE(waitUntil([&] { return Dialog::openDialogs().size() == before + 1; }));
      look(seen);
      Dialog::openDialogs().last()->close();
      drainEvents();
    }
  }

  // The trade page's stock list tabs; what each shows is added to `seen` when `read`.
  void visitTradeLists(QStringList& seen, bool read) {
    showPage(MainState::kTrade);
    TradePage* trade = tradePage();
    ASSERT_TRUE(trade && waitUntil([&] { return trade->listPages() != nullptr; }));
    const TradeState& state = *trade->state();
    // The tabs follow the stored user, read from the database after the sign-in.
    if (tradeLists) {
      ASSERT_TRUE(waitUntil([&] { return state.listTitles.size() == tradeLists; }));
    }
    const auto lookIf = [&] { read ? look(seen) : settle(); };
    for (int tab = 0; tab < state.listTitles.size(); ++tab) {
      tapTab(trade->listTabs(), tab);
      ASSERT_TRUE(waitUntil([&] { return state.listSelectedType == tab; }));
      lookIf();
      // The history's three lists, each built when first chosen.
      if (auto* history = qobject_cast<TradeHistoryPage*>(trade->listPages()->currentWidget()))
        for (int list = 1; list < 3; ++list) {
          tap(history->radio(list));
          ASSERT_TRUE(waitUntil([&] { return history->listPage(list) && history->listPage(list)->isVisible(); }));
          lookIf();
        }
    }
  }

  // The trade page's stock list tabs, then its option tab and each of its list tabs.
  void visitTrade(QStringList& seen) {
    visitTradeLists(seen, true);
    if (HasFatalFailure()) return;
    TradePage* trade = tradePage();
    const TradeState& state = *trade->state();
    for (int top = 1; top < state.topTitles.size(); ++top) {
      tapTab(trade->topTabs(), top);
      ASSERT_TRUE(waitUntil([&] { return state.topSelectedType == top; }));
      look(seen);
      if (top != 1) continue;
      for (int tab = 0; tab < state.optionListTitles.size(); ++tab) {
        tapTab(trade->optionListTabs(), tab);
        ASSERT_TRUE(waitUntil([&] { return state.optionSelectedType == tab; }));
        look(seen);
      }
    }
    tapTab(trade->topTabs(), 0);
  }

  // The parts built when first shown: the trade page's stock list tabs (the
  // history's three lists too) and the mine page's tabs.
  void visitLazilyBuilt() {
    QStringList ignored;
    visitTradeLists(ignored, false);
    if (HasFatalFailure()) return;
    showPage(MainState::kMine);
    for (int tab = 0; tab < MineState::kTabCount; ++tab) {
      tapTab(minePage()->tabBar(), tab);
      ASSERT_TRUE(waitUntil([&] { return minePage()->shownTab() == tab; }));
      settle();
    }
  }

  // Every page of the rail, the trade page's and the mine page's tabs and
  // the mine page's dialogs.
  void visitEverything(QStringList& seen) {
    for (MainState::Page index : {MainState::kMarket, MainState::kOptional, MainState::kStock}) {
      showPage(index);
      look(seen);
    }
    showMessages();
    look(seen);
    visitTrade(seen);
    if (HasFatalFailure()) return;
    visitMine(seen);
    if (HasFatalFailure()) return;
    visitMineDialogs(seen);
  }

  int tradeLists = 0;  // of the signed-in customer

  // What the broker has `uid` hold and watch, as quote keys.
  QSet<QString> heldAndWatched(qint64 uid) {
    const SecurityMaster& master = SecurityMaster::instance();
    QSet<QString> keys;
    for (const BookPosition& held : TradeBook::of(broker()).customer(uid).positions)
      if (const UniverseRecord* r = master.byId(held.stockId)) keys << r->innerCode;
    for (qint64 id : broker().component<MarketWatchlist>().list(uid))
      if (const UniverseRecord* r = master.byId(id)) keys << r->innerCode;
    return keys;
  }

  // A trading stock of the client's universe whose key is not in `taken`.
  const UniverseRecord* stockOutside(const QSet<QString>& taken) {
    const QList<UniverseRecord>& all = SecurityMaster::instance().all();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
      if (it->kind == UniverseRecord::Kind::Stock && it->state == 1 && it->closePrice > 0 &&
          !taken.contains(it->innerCode) && splash->state()->stockListMaps.contains(it->innerCode))
        return &*it;
    return nullptr;
  }

  // A tap on the row of `key` in the trade page's positions: the order form
  // takes the security and the quote socket subscribes it alone.
  void tapPosition(const QString& key) {
    showPage(MainState::kTrade);
    TradePage* trade = tradePage();
    tapTab(trade->topTabs(), 0);
    tapTab(trade->listTabs(), 0);
    auto* held = qobject_cast<TradePositionPage*>(trade->listPages()->widget(0));
    ASSERT_TRUE(held);
    int row = -1;
    ASSERT_TRUE(waitUntil([&] { return (row = held->logic()->rowOf(key)) >= 0; }, kRoundTripBoundMs))
        << key.toStdString();
    ListTableView* table = held->table();
    const QModelIndex cell = table->model()->index(row, 1);
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    EXPECT_TRUE(waitUntil([&] { return MQSocketManager::instance().singleRoutingKeys().contains(key); }))
        << key.toStdString();
  }

  // The security's detail opened from the title bar's search: its code typed
  // and its suggestion tapped.
  void openDetail(const UniverseRecord& security) {
    StockSearchField* field = page->titleBar()->searchField();
    tap(field);
    QTest::keyClicks(field, security.code);
    int row = -1;
    const auto suggested = [&] {
      for (row = 0; row < field->model()->rowCount(); ++row)
        if (const StockRef s = field->model()->stockAt(row); s && s->innerCode == security.innerCode) return true;
      return false;
    };
    ASSERT_TRUE(waitUntil([&] { return field->card()->isVisible() && suggested(); })) << security.code.toStdString();
    const QModelIndex index = field->model()->index(row);
    field->list()->scrollTo(index);
    QTest::mouseClick(field->list()->viewport(), Qt::LeftButton, {}, field->list()->visualRect(index).center());
    ASSERT_TRUE(waitUntil([&] { return page->pages()->currentIndex() == MainState::kStock; }));
    EXPECT_TRUE(waitUntil([&] { return MQSocketManager::instance().singleRoutingKeys().contains(security.innerCode); }))
        << security.innerCode.toStdString();
  }

  // A position of its own tapped in the trade page (one that `next` does not
  // hold, where there is one) and the detail of a stock that neither holds or
  // watches and the market list did not show, opened from the search.
  // `onlyOwn`: what only `who` held, watched or looked at, as quote keys.
  void lookAround(const SessionCustomer& who, const SessionCustomer& next, QSet<QString>& onlyOwn) {
    const QSet<QString> nextHas = heldAndWatched(next.userId);
    const QSet<QString> has = heldAndWatched(who.userId);
    onlyOwn = has - nextHas;
    const QStringList held = st().positionMap.keys();
    ASSERT_FALSE(held.isEmpty());
    const auto notHeldNext =
        std::find_if(held.begin(), held.end(), [&](const QString& key) { return onlyOwn.contains(key); });
    tapPosition(notHeldNext != held.end() ? *notHeldNext : held.first());
    if (HasFatalFailure()) return;
    const QStringList marketRows = MQSocketManager::instance().optionRoutingKeys();
    const UniverseRecord* looked = stockOutside(nextHas + has + QSet<QString>(marketRows.begin(), marketRows.end()));
    ASSERT_TRUE(looked);
    openDetail(*looked);
    onlyOwn << looked->innerCode;
  }

  // The quote connections the broker's quote server had messages on so far.
  QSet<qint64> quoteConnections() {
    QSet<qint64> ids;
    for (const QuoteSubscriptionRecord& r : quoteServer().subscriptions) ids << r.connection;
    return ids;
  }
  // Every key that a subscribe or unsubscribe message named on the quote
  // connections not in `earlier`.
  QSet<QString> keysNamedSince(const QSet<qint64>& earlier) {
    QSet<QString> keys;
    for (const QuoteSubscriptionRecord& r : quoteServer().subscriptions)
      if (!earlier.contains(r.connection))
        for (const QString& code : r.codes) keys << code;
    return keys;
  }
  static std::string sorted(const QSet<QString>& keys) {
    QStringList list(keys.begin(), keys.end());
    list.sort();
    return list.join(u',').toStdString();
  }
  // The quote socket's key lists other than the index's, "list: keys" each, "" when all are empty.
  static std::string customerKeyLists() {
    const MQSocketManager& quotes = MQSocketManager::instance();
    QStringList held;
    const std::pair<const char*, const QStringList*> lists[] = {{"single", &quotes.singleRoutingKeys()},
                                                                {"watchlist", &quotes.optionalRoutingKeys()},
                                                                {"positions", &quotes.positionRoutingKeys()},
                                                                {"market rows", &quotes.optionRoutingKeys()}};
    for (const auto& [name, keys] : lists)
      if (!keys->isEmpty()) held << QString::fromLatin1(name) + QStringLiteral(": ") + keys->join(u',');
    return held.join(QStringLiteral("; ")).toStdString();
  }

  // Every REST request sent so far has its reply, and every view shows it.
  void settle() {
    const auto quiet = [&] {
      return count(QStringLiteral("REQUEST ====")) == count(QStringLiteral("RESPONSE ====")) && framesShown();
    };
    EXPECT_TRUE(waitUntil(quiet, kRoundTripBoundMs));
    drainEvents();
    EXPECT_TRUE(waitUntil(quiet, kRoundTripBoundMs));
  }
  // Every view drew what it was told: what the customer sees is current.
  static bool framesShown() {
    for (QWidget* top : QApplication::topLevelWidgets())
      for (const FrameCoalescer* frames : top->findChildren<FrameCoalescer*>())
        if (frames->isDirty()) return false;
    return true;
  }
  int count(const QString& mark) const {
    int n = 0;
    for (const QString& line : httpConsole) n += line.contains(mark) ? 1 : 0;
    return n;
  }

  // Every text the application shows or holds ready to show: each widget's
  // text, tooltip and title, and each item model's data of every role, under
  // every top-level widget.
  static QStringList everyText() {
    QStringList out;
    QSet<const QAbstractItemModel*> models;
    const auto readModel = [&](const QAbstractItemModel* model) {
      if (!model || models.contains(model)) return;
      models.insert(model);
      QList<int> roles = model->roleNames().keys();
      for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
        if (!roles.contains(role)) roles << role;
      const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row)
          for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            for (int role : roles) {
              const QVariant value = model->data(index, role);
              if (value.canConvert<QString>()) out << value.toString();
              if (value.canConvert<QStringList>()) out << value.toStringList();
            }
            if (column == 0 && model->hasChildren(index)) walk(index);
          }
      };
      walk(QModelIndex());
    };
    for (QWidget* top : QApplication::topLevelWidgets()) {
      QList<QWidget*> widgets = top->findChildren<QWidget*>();
      widgets.prepend(top);
      for (QWidget* widget : widgets) {
        out << widget->toolTip() << widget->windowTitle();
        const QVariant text = widget->property("text");
        if (text.canConvert<QString>()) out << text.toString();
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) readModel(view->model());
      }
      for (const QAbstractItemModel* model : top->findChildren<QAbstractItemModel*>()) readModel(model);
    }
    out.removeAll(QString());
    out.removeDuplicates();
    return out;
  }

  // The texts of `who` among `texts`, with where ("" when none is).
  static std::string textsOf(const SessionCustomer& who, const QStringList& texts) {
    QStringList found;
    for (const QString& own : who.ownTexts)
      for (const QString& text : texts)
        if (text.contains(own)) {
          found << QStringLiteral("%1 in \"%2\"").arg(own, text.left(120));
          break;
        }
    for (const QString& own : who.ownCells)
      if (texts.contains(own)) found << own;
    return found.join(u'\n').toStdString();
  }
  // The texts of `who` that are nowhere among `texts` ("" when all are).
  static std::string missingOf(const SessionCustomer& who, const QStringList& texts) {
    const QString all = texts.join(u'\n');
    QStringList missing;
    for (const QString& own : who.ownTexts)
      if (!all.contains(own)) missing << own;
    for (const QString& own : who.ownCells)
      if (!texts.contains(own)) missing << own;
    return missing.join(u'\n').toStdString();
  }
};
