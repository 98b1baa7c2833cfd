#include "login_fixture.h"
#include "main_window_host.h"

#include "api_funds/wallet_demo_data.h"
#include "api_funds/wallet_state.h"
#include "api_account/reference_data.h"
#include "broker_clock.h"

#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/navigation_rail.h"
#include "pages/mine/pc/account/my_account_for_page.h"
#include "pages/mine/pc/account/my_account_page.h"
#include "pages/mine/pc/account/my_operation_page.h"
#include "pages/mine/pc/account/my_refresh_page.h"
#include "pages/mine/pc/account/my_title_show_page.h"
#include "pages/mine/pc/account/outline_button.h"
#include "pages/mine/pc/account/statement/mine_statement_page.h"
#include "pages/mine/pc/account/statement/statement_list_model.h"
#include "pages/mine/pc/account/statement/statement_row_delegate.h"
#include "pages/mine/pc/account/today_rate/today_rate_page.h"
#include "pages/mine/pc/account/today_rate/today_rate_state.h"
#include "pages/mine/pc/account/wallet_cells.h"
#include "pages/mine/pc/capital_flow/capital_flow_logic.h"
#include "pages/mine/pc/capital_flow/capital_flow_page.h"
#include "pages/mine/pc/capital_flow/flow_list_model.h"
#include "pages/mine/pc/capital_flow/flow_option_page.h"
#include "pages/mine/pc/mine_box.h"
#include "pages/mine/pc/mine_page.h"
#include "utils/common/qd_utils.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/dialog/date_range.h"
#include "widgets/dialog/dialog.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

// The mine page in the real main window after a real sign-in: the overview
// of the broker's units, today's rates, every capital-flow record type and
// the statements, all through the local broker over HTTP and both sockets.
class MineFlowTest : public LoginFixture {
 protected:
  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    PopToastManager::instance().dismiss();
    drainEvents();
    window.reset();
    LoginFixture::TearDown();
  }

  // Signs in as `email` and shows the mine page through the rail.
  void openMine(const QString& email = demoEmail()) {
    signInWithSockets(email);
    ASSERT_FALSE(HasFatalFailure());
    main = showMainWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    mainLogic = ControllerRegistry::find<MainLogic>();
    ASSERT_TRUE(waitUntil([&] { return mainLogic->state()->loginType == 2 && mainLogic->state()->unitsLoaded; }));
    ASSERT_TRUE(waitUntil([&] { return mainLogic->state()->dbUser.userId.has_value(); }));
    // The rail's "我的".
    QAbstractButton* mineItem = main->rail()->item(MainState::kMine);
    ASSERT_TRUE(mineItem);
    tap(mineItem);
    mine = qobject_cast<MinePage*>(main->pages()->widget(MainState::kMine));
    ASSERT_TRUE(mine);
    ASSERT_TRUE(waitUntil([&] { return mine->isVisible() && mine->tabPage(0); }));
    flow = dynamic_cast<CapitalFlowPage*>(mine->tabPage(0));
    ASSERT_TRUE(flow);
    rows = std::make_unique<QSignalSpy>(flow->logic(), &CapitalFlowLogic::rowsChanged);
    // The first query of the tab.
    ASSERT_TRUE(waitUntil([&] { return flow->logic()->state()->listedType == FlowKind::kDeposit && calls(kCash) >= 1; }));
    ASSERT_TRUE(waitUntil([&] { return !loading.showing; }));
  }

  int calls(const QString& path) {
    int n = 0;
    for (const RestCheckOutcome& o : core().outcomes()) n += o.path.endsWith(path) ? 1 : 0;
    return n;
  }

  QDate brokerToday() { return QDateTime::fromMSecsSinceEpoch(BrokerClock::of(broker()).nowMs()).date(); }

  static void tap(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    drainEvents();
  }

  template <class D>
  D* openDialog() {
    D* found = nullptr;
    waitUntil([&] {
      for (Dialog* d : Dialog::openDialogs())
        if (auto* x = dynamic_cast<D*>(d)) found = x;
      return found != nullptr;
    });
    return found;
  }

  // Opens the record-type list; answers its texts.
  QStringList openTypeList() {
    tap(flow->typeBox());
    auto* list = shownTypeList();
    if (!list) return {};
    QStringList texts;
    for (int i = 0; i < list->model()->rowCount(); ++i) texts << list->model()->index(i, 0).data().toString();
    return texts;
  }
  void chooseRow(int index) {
    auto* list = shownTypeList();
    ASSERT_TRUE(list);
    tap(list->viewport(), list->visualRect(list->model()->index(index, 0)).center());
    ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShowing(); }));
  }

  static FlowOptionPage* shownTypeList() {
    QWidget* layer = PopToastManager::instance().currentEntry();
    if (!layer) return nullptr;
    for (QWidget* child : layer->findChildren<QWidget*>())
      if (auto* list = dynamic_cast<FlowOptionPage*>(child)) return list;
    return nullptr;
  }

  static inline const QString kCash = QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow");

  std::unique_ptr<QWidget> window;
  MainPage* main = nullptr;
  MainLogic* mainLogic = nullptr;
  MinePage* mine = nullptr;
  CapitalFlowPage* flow = nullptr;
  std::unique_ptr<QSignalSpy> rows;
};

TEST_F(MineFlowTest, TheOverviewShowsTheBrokersUnits) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  MyAccountPage* account = mine->account();
  const MainState& s = *mainLogic->state();
  EXPECT_TRUE(waitUntil([&] {
    return account->card()->walletCells()->value(0)->text() == QDUtils::formatMoney(s.stockUnitAssetInfoWallet.currentCash, 2);
  }));
  EXPECT_EQ(account->columns()->valueText(0, 0), QDUtils::formatMoney(s.stockUnitAssetInfoHKD.currentCash, 2));
  EXPECT_EQ(account->card()->accountValue()->text(), storedAccount().accountNo.value_or(QString()));
  EXPECT_TRUE(account->header()->isVisible());
  EXPECT_FALSE(account->actions()->button(MyAccountLogic::Action::kTransfer)->isEnabled());
}

TEST_F(MineFlowTest, TodaysRatesShowTheSeededRows) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  tap(mine->account()->actions()->rateButton());
  TodayRatePage* rates = openDialog<TodayRatePage>();
  ASSERT_TRUE(rates);
  ASSERT_TRUE(waitUntil([&] { return rates->rowValue(0)->text() != QStringLiteral("0.0"); }));
  const QJsonArray seeded = ReferenceData::rates();
  for (int row = 0; row < TodayRateState::kRows; ++row) {
    QString first;
    for (const QJsonValue& r : seeded)
      if (first.isEmpty() && r[QStringLiteral("name")].toString() == QLatin1String(TodayRateState::kRowTable[row].name))
        first = r[QStringLiteral("value")].toString();
    EXPECT_EQ(rates->rowValue(row)->text(), first.isEmpty() ? QStringLiteral("0.0") : first) << row;
  }
  tap(rates->knownButton());
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
}

TEST_F(MineFlowTest, EveryRecordTypeIsListedFromTheBroker) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  const QDate today = DateRange::today();
  const QDate start = today.addDays(-7);
  const QString accountNo = storedAccount().accountNo.value_or(QString());
  struct Case {
    int index;
    QString path;
    WalletDemoData::FlowList list;
    std::optional<qint64> type;
  };
  using L = WalletDemoData::FlowList;
  const Case cases[] = {
      {0, kCash, L::kCash, 3},
      {1, kCash, L::kCash, 4},
      {2, "FinanceAppAPI/trade/queryTradeSxf", L::kFee, {}},
      {3, "FinanceAppAPI/trade/queryTradeYk", L::kProfitLoss, {}},
      {4, "FinanceAppAPI/charge/queryUserTransfer", L::kTransfer, {}},
      {5, "FinanceAppAPI/charge/queryCashFlowEquity", L::kDividend, {}},
      {6, kCash, L::kCash, 9},
      {7, kCash, L::kCash, 26},
      {8, kCash, L::kCash, 25},
      {9, "FinanceAppAPI/charge/queryUserTransfer", L::kTransfer, 28},
  };
  EXPECT_EQ(openTypeList().size(), 10);
  PopToastManager::instance().dismiss();
  flow->logic()->dismissFlowRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    openTypeList();
    chooseRow(c.index);
    const int before = calls(c.path);
    const int replaced = int(rows->count());
    tap(flow->queryButton());
    ASSERT_TRUE(waitUntil([&] { return rows->count() > replaced || !toast.texts.isEmpty(); }))
        << toast.texts.join(u'|').toStdString();
    ASSERT_EQ(calls(c.path), before + 1);
    const OrderedJsonMap sent = core().lastOutcome(c.path)->params;
    const bool dividend = c.list == L::kDividend;
    EXPECT_EQ(sent.value(dividend ? "dateStart" : "startDate").toString(), DateRange::text(start));
    EXPECT_EQ(sent.value(dividend ? "dateEnd" : "endDate").toString(), DateRange::text(today));
    EXPECT_EQ(sent.contains(QStringLiteral("type")), c.type.has_value());
    if (c.type) {
      EXPECT_EQ(sent.value("type").toInteger(), *c.type);
    }
    const QJsonArray expected = WalletDemoData::flows(c.list, c.type, accountNo, brokerToday(), start, today);
    EXPECT_EQ(flow->model()->rowCount(), expected.size());
    if (!expected.isEmpty() && flow->model()->rowCount() > 0) {
      int status = 0;
      while (status < flow->model()->columns().size() &&
             flow->model()->columns()[status].headerKey != QStringLiteral("状态"))
        ++status;
      EXPECT_EQ(flow->model()->cellsAt(0).value(status).text, expected[0][QStringLiteral("statusStr")].toString());
    }
    toast.texts.clear();
  }
}

TEST_F(MineFlowTest, StatementsOpenOnTheDefaultRangeAndSendReachesTheBroker) {
  openMine();
  ASSERT_FALSE(HasFatalFailure());
  const QString path = QStringLiteral("FinanceAppAPI/trade/querysettlement");
  const int before = calls(path);
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kStatement));
  MineStatementPage* statements = openDialog<MineStatementPage>();
  ASSERT_TRUE(statements);
  ASSERT_TRUE(waitUntil([&] { return calls(path) == before + 1 && statements->model()->rowCount() > 0; }));
  const QDate today = DateRange::today();
  const OrderedJsonMap sent = core().lastOutcome(path)->params;
  EXPECT_EQ(sent.value("startDate").toString(), DateRange::text(today.addDays(-29)));
  EXPECT_EQ(sent.value("endDate").toString(), DateRange::text(today));
  const QJsonArray expected = WalletDemoData::statements(today.addDays(-29), today);
  ASSERT_EQ(statements->model()->rowCount(), expected.size());
  const QString second = statements->model()->index(1, 0).data().toString();
  const QRect row = statements->list()->visualRect(statements->model()->index(1, 0));
  tap(statements->list()->viewport(), StatementRowDelegate::sendRect(row).center());
  ASSERT_TRUE(waitUntil([&] { return !WalletState::of(broker()).sent().isEmpty(); }));
  EXPECT_EQ(WalletState::of(broker()).sent().last().date, second);
  EXPECT_EQ(WalletState::of(broker()).sent().last().uid, DemoAccount::kUserId);
  EXPECT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("结单已发送至您的邮箱")); }));
}

TEST_F(MineFlowTest, AnInstitutionSeesElevenRecordTypesAndMayTransfer) {
  openMine(QStringLiteral("organ@seldra.local"));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return mainLogic->state()->organUserType == -1; }));
  drainEvents();
  EXPECT_TRUE(waitUntil([&] { return mine->account()->actions()->button(MyAccountLogic::Action::kTransfer)->isEnabled(); }));
  const QStringList types = openTypeList();
  ASSERT_EQ(types.size(), 11);
  EXPECT_EQ(types[9], QStringLiteral("机构内转记录"));
  chooseRow(9);
  const QString path = QStringLiteral("FinanceAppAPI/charge/queryUserTransfer");
  const int before = calls(path);
  tap(flow->queryButton());
  ASSERT_TRUE(waitUntil([&] { return calls(path) == before + 1; }));
  EXPECT_EQ(core().lastOutcome(path)->params.value("type").toInteger(), 27);
}

TEST_F(MineFlowTest, AFrozenUserGetsTheNoticeInsteadOfADeposit) {
  openMine(QStringLiteral("frozen@seldra.local"));
  ASSERT_FALSE(HasFatalFailure());
  toast.texts.clear();
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kDeposit));
  EXPECT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("当前状态不能操作此功能！")); }));
  // Statements still open for a frozen user.
  tap(mine->account()->actions()->button(MyAccountLogic::Action::kStatement));
  EXPECT_TRUE(openDialog<MineStatementPage>());
}

}  // namespace
