/*
 * Draws the mine page, its dialogs and its capital-flow table with controllers whose figures are
 * set here. The controllers derive from the real ones and replace onInit, so the pages run their
 * own code on fixed data. A page scene sizes the window, registers its controllers, builds the
 * page, and only then hands over the flow rows, since the signals that announce them need a page
 * to hear them. The dialog scenes pass their controller, where they have one, to the dialog
 * directly. The dates count from one fixed day, so the ranges are the same on each run.
 */
#include "gallery/mine_scenes.h"

#include "gallery/finance_scenes.h"
#include "gallery/gallery_renderer.h"
#include "gallery/main_scenes.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/frame_coalescer.h"
#include "pages/mine/pc/account/fund_page.h"
#include "pages/mine/pc/account/my_account_page.h"
#include "pages/mine/pc/account/statement/mine_statement_logic.h"
#include "pages/mine/pc/account/statement/mine_statement_page.h"
#include "pages/mine/pc/account/today_rate/today_rate_logic.h"
#include "pages/mine/pc/account/today_rate/today_rate_page.h"
#include "pages/mine/pc/capital_flow/capital_flow_logic.h"
#include "pages/mine/pc/capital_flow/capital_flow_page.h"
#include "pages/mine/pc/mine_box.h"
#include "pages/mine/pc/mine_page.h"
#include "router/controller_registry.h"
#include "router/my_app.h"
#include "services/bean/common/resp_rate.h"
#include "utils/translation/texts.h"
#include "widgets/dialog/date_range.h"
#include "widgets/dialog/date_range_dialog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr int kPageWidth = 1366;
constexpr int kPageHeight = 840;
// Stands in for the current day in the ranges and statement dates below; the real clock would
// change the pictures daily.
const QDate kToday(2026, 12, 13);

// A main-window controller without its start step: the scene fills its state.
class MineSceneMainLogic final : public MainLogic {
 public:
  // The base gets a new MainState and value-initialised sockets and dialogs; mineAccount fills in
  // the user and the units afterwards.
  MineSceneMainLogic() : MainLogic(new MainState(), MainSockets{}, MainDialogs{}) {}
  void onInit() override {}
};

// Capital flow whose rows the scene gives; it asks no server.
class SceneFlowLogic final : public CapitalFlowLogic {
 public:
  // The user type is captured by value, because the base keeps the function after this
  // constructor's argument is gone.
  explicit SceneFlowLogic(qint64 organUserType)
      : CapitalFlowLogic(new CapitalFlowState(), [organUserType] { return organUserType; }) {
    state()->startDate = kToday.addDays(-7);
    state()->endDate = kToday;
  }
  void onInit() override {}
  // The chosen and the listed type are set alike, so the head and the rows speak of the same kind.
  // The state is complete before either signal goes out, as a slot may read any of it. Call it
  // once the page exists.
  void show(FlowKind kind, const QList<FundDetailsInfo>& rows) {
    state()->chosenType = kind;
    state()->listedType = kind;
    state()->modelList = rows;
    Q_EMIT headChanged();
    Q_EMIT rowsChanged();
  }
};

// Supplies the rate dialog with eight fixed rates: a selling and a buying one for each of four
// currency pairs.
class SceneRateLogic final : public TodayRateLogic {
 public:
  // The base is constructed before splash_, so at this point it may keep the pointer but must not
  // read through it.
  SceneRateLogic() : TodayRateLogic(new TodayRateState(), &splash_) {}
  // Builds a reply as if it had arrived and passes it to the inherited applyRates, so the rates
  // take the controller's own path into the state. The first entry names std::pair, which settles
  // the element type for the braced entries after it; keep it there when reordering.
  void onInit() override {
    RespRate reply;
    for (const auto& [name, value] : {std::pair{"RATE_CNY_HKD_STOCK_SELL", "1.0788"},
                                      {"RATE_CNY_HKD_STOCK_BUY", "1.0871"},
                                      {"RATE_CNY_CNH_STOCK_SELL", "1.0000"},
                                      {"RATE_CNY_CNH_STOCK_BUY", "1.0020"},
                                      {"RATE_USD_HKD_STOCK_SELL", "7.7856"},
                                      {"RATE_USD_HKD_STOCK_BUY", "7.8123"},
                                      {"RATE_USD_CNY_STOCK_SELL", "7.1230"},
                                      {"RATE_USD_CNY_STOCK_BUY", "7.19500"}})
      reply.data.append(RateInfo{QString::fromLatin1(name), QString::fromLatin1(value)});
    applyRates(reply);
  }

 private:
  SplashState splash_;
};

// Lists made-up daily statements; the row count is a parameter so that one scene can have more
// than the list shows at once.
class SceneStatementLogic final : public MineStatementLogic {
 public:
  explicit SceneStatementLogic(int rows = 8) : rows_(rows) {
    // Twenty-nine days back with the last day included makes a range of thirty days.
    state()->startDate = kToday.addDays(-29);
    state()->endDate = kToday;
  }
  void onInit() override {
    for (int i = 0; i < rows_; ++i) {
      // Leaves a gap of two days after each five rows, like weekends: rows 0 to 4 lie 0 to 4 days
      // back, row 5 lies 5 + 2 = 7 days back and row 10 lies 14. Twenty rows reach 19 + 6 = 25
      // days back, still inside the range set above.
      const QString date = DateRange::text(kToday.addDays(-i - (i / 5) * 2));
      state()->modelList.append(StatementInfo{date, QStringLiteral("日结单 ") + date});
    }
    Q_EMIT listChanged();
  }

 private:
  int rows_;
};

// Keeps events running for a full 300 ms instead of stopping at an empty queue, so that short
// timers and animations started by a scene can go off. The 20 ms bound on each pass keeps a busy
// queue from holding the loop far beyond the deadline.
void minePump() {
  QDeadlineTimer deadline(300);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Derives the balances from one cash figure, so they stay in proportion: 800,000 gives fycash
// 640,000, totalValue 480,000 and wccash 200,000. The three profit figures are passed in
// separately, as a scene needs gains, losses and zeros side by side.
UnitAssetInfo mineUnit(const QString& currency, double cash, double holdyk, double todayyk, double totalyk) {
  UnitAssetInfo u = UnitAssetInfo::fromEmpty(currency);
  u.currentCash = cash;
  u.fycash = cash * 0.8;
  u.totalValue = cash * 0.6;
  u.totalValuecy = cash * 0.05;
  u.wccash = cash * 0.25;
  u.wtbzj = cash * 0.02;
  u.levelnum = 1;
  u.holdyk = holdyk;
  u.todayyk = todayyk;
  u.totalyk = totalyk;
  u.netIncome = cash * 0.9;
  u.totalTransfercash = cash * 0.1;
  u.riskRate = 0.25;
  return u;
}

// Registers a main controller for a made-up user and returns it. The template argument files it
// under MainLogic, the type other code asks for, and not under the scene's own class. Call it
// before building a page that reads the account.
MainLogic* mineAccount(int loginType, qint64 organUserType) {
  auto* logic = new MineSceneMainLogic();
  MainState& s = *logic->state();
  s.loginType = StockLogin(loginType);
  s.organUserType = organUserType;
  s.dbUser.userId = 880046;
  s.dbUser.realName = QStringLiteral("陈大文");
  s.dbUser.male = QStringLiteral("1");
  s.stockTradeAccount.accountNo = QStringLiteral("80001234");
  // Without a trade account the wallet and the three units keep the values a new MainState gives
  // them.
  if (loginType != kNoStockAccount) {
    s.stockUnitAssetInfoWallet = mineUnit(QStringLiteral("HKD"), 1250000, 0, 0, 0);
    s.stockUnitAssetInfoHKD = mineUnit(QStringLiteral("HKD"), 800000, 12345.6, -2345.5, 0);
    s.stockUnitAssetInfoCNH = mineUnit(QStringLiteral("CNH"), 300000, -860.25, 420, 1500);
    s.stockUnitAssetInfoUSD = mineUnit(QStringLiteral("USD"), 25000, 0, 0, -320.5);
    // mineUnit sets 1 for each unit; this makes one of them differ.
    s.stockUnitAssetInfoCNH.levelnum = 0;
  }
  return ControllerRegistry::put<MainLogic>(logic);
}

// Fills a record with the fields that vary from row to row and gives the rest, such as the times
// and the stock, the same values throughout. Texts that may hold Chinese go through fromUtf8,
// since fromLatin1 would turn each of their bytes into a character of its own.
FundDetailsInfo flowRow(const char* currency, const char* money, const char* target, const char* targetMoney,
                        const char* status, const char* mark = "") {
  FundDetailsInfo r;
  r.currency = QString::fromLatin1(currency);
  r.money = QString::fromLatin1(money);
  r.targetCurrency = QString::fromLatin1(target);
  r.targetMoney = QString::fromUtf8(targetMoney);
  r.statusStr = QString::fromUtf8(status);
  r.typestr = QStringLiteral("入金");
  r.createDate = QStringLiteral("2026-12-10 10:00:00");
  r.tradeTime = QStringLiteral("2026-12-10 10:32:05");
  r.checkdate = QStringLiteral("2026-12-10 15:20:00");
  r.mark = QString::fromUtf8(mark);
  r.stockName = QStringLiteral("海港科技");
  r.stockCode = QStringLiteral("00700");
  return r;
}

// Five rows with five different statuses. The target amount is empty on the pending and failed
// ones, so the table also has to show a missing figure.
QList<FundDetailsInfo> depositRows() {
  return {flowRow("HKD", "50000", "HKD", "50000", "成功"), flowRow("USD", "2000", "USD", "", "审核中"),
          flowRow("HKD", "1200.5", "HKD", "", "失败"), flowRow("CNH", "8800", "CNH", "8800", "入账中"),
          flowRow("HKD", "300", "HKD", "", "待审核")};
}

// One short remark, one too long for its cell and one left out. The last row agrees with the rate
// dialog's figures: 3,000 CNH at 1.0788 is 3,236.4 HKD.
QList<FundDetailsInfo> exchangeRows() {
  return {flowRow("HKD", "10000", "USD", "1278.36", "成功", "季度换汇"),
          flowRow("USD", "500", "HKD", "", "处理中", "一段很长的备注文字，表格里只显示开头，完整内容在提示里"),
          flowRow("CNH", "3000", "HKD", "3236.4", "拒绝")};
}

// A gain, a loss and a zero, so each sign is seen; there is no target currency in this layout.
QList<FundDetailsInfo> pnlRows() {
  return {flowRow("HKD", "1234.5", "", "", "成功"), flowRow("HKD", "-860.25", "", "", "成功"),
          flowRow("USD", "0", "", "", "成功")};
}

// Both controllers are registered before MinePage is built, so the page meets these and not ones
// that would ask a server. The layout without margins makes the page fill the window.
QWidget* minePage(QWidget* window, int loginType, qint64 organUserType) {
  window->resize(kPageWidth, kPageHeight);
  mineAccount(loginType, organUserType);
  auto* flow = new SceneFlowLogic(organUserType);
  ControllerRegistry::put<CapitalFlowLogic>(flow);
  FinanceScenes::quietApply();
  auto* page = new MinePage(window);
  auto* column = new QVBoxLayout(window);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(page);
  page->show();
  // Comes after the page is built and shown, because rows announced earlier would reach no
  // listener.
  flow->show(FlowKind::kDeposit, depositRows());
  minePump();
  return window;
}

// The page takes only the top 258 of the window's 400 pixels, which leaves room below it for the
// open type list. With the list open the whole window is returned, otherwise the page alone.
QWidget* flowPage(QWidget* window, FlowKind kind, const QList<FundDetailsInfo>& rows, bool openList = false) {
  window->resize(kPageWidth, 400);
  mineAccount(2, 1);
  auto* flow = new SceneFlowLogic(1);
  ControllerRegistry::put<CapitalFlowLogic>(flow);
  auto* page = new CapitalFlowPage(window);
  page->setGeometry(0, 0, kPageWidth, 258);
  page->show();
  flow->show(kind, rows);
  if (openList) {
    // A real click on the box opens the list the way a user does, so it needs the page shown and
    // filled first.
    QTest::mouseClick(page->typeBox(), Qt::LeftButton);
    minePump();
    return window;
  }
  minePump();
  return page;
}

// A unit whose figures are as wide as an account's get: ten-figure amounts,
// and losses and a short position's negative value beside other figures.
UnitAssetInfo wideUnit(const QString& currency, double scale) {
  // The scale multiplies the amounts but not the risk rate or the level. At 7.2 the cash of
  // 1,234,567,890.12 becomes 8,888,888,808.864, which still has ten figures before the point.
  UnitAssetInfo u = UnitAssetInfo::fromEmpty(currency);
  u.currentCash = 1234567890.12 * scale;
  u.fycash = 1274259.99 * scale;
  u.totalValue = -547400 * scale;
  u.totalValuecy = 98765432.1 * scale;
  u.wccash = 987654321 * scale;
  u.wtbzj = 12345.67 * scale;
  u.levelnum = 1;
  u.holdyk = -12345678.9 * scale;
  u.todayyk = 1071420 * scale;
  u.totalyk = -123456789.01 * scale;
  u.netIncome = 1000000000 * scale;
  u.totalTransfercash = -99999999.99 * scale;
  u.riskRate = 0.8;
  return u;
}

// The main window at `size` on the mine page, its units' figures wide.
QWidget* wideFigures(QWidget* window, QSize size) {
  MainPage* main = MainScenes::mainWindow(window, MainState::kMine);
  window->setFixedSize(size);
  // Written after mainWindow has set up its own account, so these units replace the ones it left
  // there.
  MainState& s = *main->logic()->state();
  s.stockUnitAssetInfoWallet = wideUnit(QStringLiteral("HKD"), 7.2);
  s.stockUnitAssetInfoHKD = wideUnit(QStringLiteral("HKD"), 1);
  s.stockUnitAssetInfoCNH = wideUnit(QStringLiteral("CNH"), 1);
  s.stockUnitAssetInfoUSD = wideUnit(QStringLiteral("USD"), 1);
  // As a rebuild of the units reaches the overview.
  if (auto* mine = main->findChild<MinePage*>(); mine && mine->account()->unitFrames())
    mine->account()->unitFrames()->markDirty();
  // Lets the frame requested above run, so the window is returned with the wide figures in place.
  GalleryRenderer::settleFrames();
  return window;
}

}  // namespace

// The controller holds no rows, as nothing calls its show. minePage does not use this function: it
// needs the pointer in order to fill the table.
void MineScenes::quietCapitalFlow() { ControllerRegistry::put<CapitalFlowLogic>(new SceneFlowLogic(0)); }

void MineScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("mine_page", [](QWidget* window) { return minePage(window, 2, 0); });
  renderer.add("mine_page_no_account", [](QWidget* window) { return minePage(window, 0, 0); });
  // The narrowest windows the client allows: the overview at its least width.
  for (const QSize size : {MyApp::kStartSize, MainPage::kSmallestLaidOut})
    renderer.add(QStringLiteral("window_mine_wide_figures_%1x%2").arg(size.width()).arg(size.height()),
                 [size](QWidget* window) { return wideFigures(window, size); });
  // The dialog scenes return the panel and not the dialog itself, and call present first so that
  // the panel is shown by then.
  renderer.add("mine_fund_fields", [](QWidget* window) -> QWidget* {
    auto* dialog = new FundPage(window);
    dialog->present();
    return dialog->panel();
  });
  renderer.add("mine_today_rate", [](QWidget* window) -> QWidget* {
    auto* dialog = new TodayRatePage(window, new SceneRateLogic());
    dialog->present();
    return dialog->panel();
  });
  renderer.add("mine_statements", [](QWidget* window) -> QWidget* {
    auto* dialog = new MineStatementPage(window, new SceneStatementLogic());
    dialog->present();
    return dialog->panel();
  });
  // More statements than the list shows: its vertical scroll bar takes room.
  renderer.add("mine_statements_many", [](QWidget* window) -> QWidget* {
    auto* dialog = new MineStatementPage(window, new SceneStatementLogic(20));
    dialog->present();
    return dialog->panel();
  });
  renderer.add("mine_flow_deposit",
               [](QWidget* window) { return flowPage(window, FlowKind::kDeposit, depositRows()); });
  renderer.add("mine_flow_exchange",
               [](QWidget* window) { return flowPage(window, FlowKind::kExchange, exchangeRows()); });
  renderer.add("mine_flow_pnl", [](QWidget* window) { return flowPage(window, FlowKind::kProfitLoss, pnlRows()); });
  // The open type list closes as the settings are tapped: no switch meets it.
  renderer.add(
      "mine_flow_type_list", [](QWidget* window) { return flowPage(window, FlowKind::kDeposit, depositRows(), true); },
      GalleryRenderer::AtSwitch::Never);
  // Preselects the last week and limits the choice to the days from firstSelectable up to the
  // fixed day. The locale follows the client's language, so the calendar's own words match the
  // texts around it. The empty last argument means that nobody is told of a chosen range.
  renderer.add("mine_date_picker", [](QWidget* window) -> QWidget* {
    DateRangeDialog::Options options;
    options.start = kToday.addDays(-7);
    options.end = kToday;
    options.first = DateRange::firstSelectable(kToday);
    options.last = kToday;
    options.locale = QLocale(Texts::localeName());
    auto* picker = DateRangeDialog::open(window, options, {});
    return picker->panel();
  });
}
