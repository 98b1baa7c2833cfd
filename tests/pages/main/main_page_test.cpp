#include "pages/main/main_page.h"
#include "pages/main/frame_coalescer.h"
#include "pages/main/index_bar.h"
#include "pages/main/main_logic_fixture.h"
#include "pages/main/navigation_rail.h"
#include "pages/main/window_buttons.h"
#include "pages/market/market_logic.h"
#include "pages/message/message_logic.h"
#include "pages/mine/pc/account/my_account_page.h"
#include "pages/mine/pc/account/my_title_show_page.h"
#include "pages/mine/pc/mine_logic.h"
#include "pages/mine/pc/mine_page.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_logic.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/pc/trade_logic.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_model.h"
#include "router/my_app.h"
#include "services/bean/market/resp_stock_market_index.h"
#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/socket_push.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_click_image_and_title_btn.h"
#include "widgets/dialog/dialog.h"
#include "widgets/window/window_button.h"

#include <QAbstractItemView>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

class MainPageTest : public MainLogicFixture {
 protected:
  void SetUp() override {
    MainLogicFixture::SetUp();
    addIndex(QStringLiteral("000001_XSHG"), QStringLiteral("上证指数"));
    window = std::make_unique<QWidget>();
    window->resize(1366, 720);
    auto* quiet = new QuietMainLogic(new MainState(), recordingSockets(), dialogsForPage());
    quiet->setSplashState(&splash);
    page = new MainPage(window.get(), quiet);
    logic = page->logic();
    state = logic->state();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    window->show();
    drainEvents();
  }
  void TearDown() override {
    for (Dialog* d : Dialog::openDialogs()) delete d;
    window.reset();
    MainLogicFixture::TearDown();
  }

  // The fixture's recording dialogs, except that F6 closes real ones.
  MainDialogs dialogsForPage() {
    MainDialogs d = recordingDialogs();
    d.closeTopDialogs = MainDialogs::real().closeTopDialogs;
    return d;
  }

  // The account holds `count` of 00700 bought at 10, priced 10.
  void holdOne(qint64 count) {
    StockPositionInfo p;
    p.innerCode = QStringLiteral("00700_XHKG");
    p.currency = QStringLiteral("HKD");
    p.openType = 1;
    p.holdCount = count;
    p.avgPrice = 10;
    p.currentPrice = 10;
    RespStockPositionList positions;
    positions.data = {p};
    logic->applyPositionList(positions, false);
  }

  void pressKey(QWidget* target, int key, quint64 timestamp) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    press.setTimestamp(timestamp);
    QApplication::sendEvent(target, &press);
  }

  std::unique_ptr<QWidget> window;
  MainPage* page = nullptr;
};

namespace {

StockInfo indexWith(double last, double change, double percent) {
  StockInfo s;
  s.lastPrice = last;
  s.riseNum = change;
  s.risePercent = percent;
  return s;
}

}  // namespace

TEST(IndexBarTexts, SignsAndColoursFollowTheChange) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    StockInfo stock;
    const char* price;
    const char* change;
    const char* percent;
    QColor color;
  };
  const Case cases[] = {
      {indexWith(3000.125, 15.5, 0.516), "3000.13", "+15.50", "+0.52%", IndexBar::kRise},
      {indexWith(10000.5, -12.255, -0.125), "10000.50", "-12.26", "-0.13%", IndexBar::kFall},
      {indexWith(3000, 0, 0.01), "3000.00", "0.00", "0.01%", IndexBar::kFall},  // the percent follows the change
      {indexWith(3000, 1, inf), "3000.00", "+1.00", "--", IndexBar::kRise},
  };
  for (const Case& c : cases) {
    const IndexBar::Texts t = IndexBar::textsOf(c.stock);
    EXPECT_EQ(t.lastPrice, QString::fromLatin1(c.price));
    EXPECT_EQ(t.riseNum, QString::fromLatin1(c.change));
    EXPECT_EQ(t.risePercent, QString::fromLatin1(c.percent));
    EXPECT_EQ(t.color, c.color);
  }
}

TEST_F(MainPageTest, LayoutHeightsAndTheSearchBand) {
  EXPECT_EQ(page->titleBar()->height(), 38);
  EXPECT_EQ(page->indexBar()->parentWidget()->height(), MainPage::kBottomBarHeight);
  EXPECT_GE(page->orderButton()->width(), MainPage::kOrderMinWidth);
  EXPECT_EQ(page->pages()->count(), 6);
  EXPECT_GE(page->rail()->width(), NavigationRail::kMinWidth);
  const QRect field(page->titleBar()->searchField()->mapTo(window.get(), QPoint(0, 0)),
                    page->titleBar()->searchField()->size());
  EXPECT_EQ(field.left(), window->width() - WindowButtons::kSearchLeftFromEdge);
  EXPECT_EQ(field.left() + field.width(), window->width() - WindowButtons::kSearchRightFromEdge);
}

TEST_F(MainPageTest, ABurstOfQuotesRepaintsOncePerFrame) {
  RespStockMarketIndex reply;
  reply.data.indexInfos = {IndexInfo{QStringLiteral("000001_XSHG"), 3000, 1, 0.1, {}}};
  logic->applyStockMarketIndex(reply);
  page->pages()->setCurrentIndex(MainState::kTrade);  // the positions table is built when first shown
  holdOne(100);
  settleDatabase();  // the pages' reads of the stored user answer before the burst, not inside it
  clock.advance(FrameCoalescer::kFrameMs);
  drainEvents();
  const int before = page->indexBarFrames()->refreshCount();
  // Every view that follows the controller: index bar, totals, positions, buttons.
  const QList<FrameCoalescer*> views = page->findChildren<FrameCoalescer*>();
  QMap<FrameCoalescer*, int> refreshes;
  for (FrameCoalescer* v : views) refreshes[v] = v->refreshCount();
  const int paints = page->indexBar()->paintCount();

  for (int i = 1; i <= 1000; ++i) {
    YsHqInfo q;
    q.contractNo1 = i % 2 ? QStringLiteral("000001_XSHG") : QStringLiteral("00700_XHKG");
    q.qLastPrice = 3000 + i * 0.01;
    logic->onMarket(q);
  }
  clock.advance(FrameCoalescer::kFrameMs);
  drainEvents();
  EXPECT_EQ(page->indexBarFrames()->refreshCount(), before + 1);
  EXPECT_EQ(page->indexBar()->entries().size(), 1);
  EXPECT_LE(page->indexBar()->paintCount(), paints + 1);
  QStringList followed;
  for (FrameCoalescer* v : views) {
    EXPECT_LE(v->refreshCount(), refreshes[v] + 1) << v->group().toStdString();
    if (v->refreshCount() == refreshes[v] + 1) followed << v->group();
  }
  // The totals of the funds page and the positions table each refreshed once.
  EXPECT_TRUE(followed.contains(QStringLiteral("UnitAsset"))) << followed.join(u',').toStdString();
  EXPECT_TRUE(followed.contains(QStringLiteral("trade_position_list"))) << followed.join(u',').toStdString();
}

TEST_F(MainPageTest, F6ClosesAtMostTwoShortcutDialogsAndShowsTheWatchlist) {
  logic->installKeyHandler();
  std::optional<int> jumped;
  int keyEvents = 0;
  QObject listener;
  MainNavigation::onJumpToPage(&listener, [&jumped](int page) { jumped = page; });
  MainNavigation::onKey(&listener, [&keyEvents](const QKeyEvent&) { ++keyEvents; });

  struct Case {
    int open;
    bool forcedOnTop;
    int left;
  };
  const Case cases[] = {{2, false, 0}, {3, false, 1}, {2, true, 3}};
  quint64 timestamp = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    for (int i = 0; i < c.open; ++i) (new Dialog(window.get()))->present();
    if (c.forcedOnTop) {
      auto* forced = new Dialog(window.get());
      forced->setDismissibleByShortcut(false);
      forced->present();
    }
    drainEvents();
    jumped.reset();
    pressKey(page->titleBar()->searchField(), Qt::Key_F6, timestamp++);
    drainEvents();
    EXPECT_EQ(Dialog::openDialogs().size(), c.left);
    EXPECT_EQ(jumped, 1);
    for (Dialog* d : Dialog::openDialogs()) delete d;
  }
  EXPECT_EQ(keyEvents, 3);

  // The key still reaches the focused field.
  QLineEdit* field = page->titleBar()->searchField();
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A);
  EXPECT_EQ(field->text(), QStringLiteral("a"));
}

TEST_F(MainPageTest, CloseButtonStoresNotRunningBeforeTheWindowCloses) {
  SharedPrefs::setBool(QString::fromLatin1(PrefKeys::kIsRunning), true);
  QTest::mouseClick(page->titleBar()->closeButton(), Qt::LeftButton);
  ASSERT_TRUE(SharedPrefs::waitForWrites());
  QFile file(dir.filePath(QStringLiteral("prefs.json")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(stored.value(QStringLiteral("isRunning")), QJsonValue(false));
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainPageTest, OnlyTapsOnTheSearchBandKeepTheFocus) {
  QLineEdit* field = page->titleBar()->searchField();
  const int w = window->width();
  struct Case {
    QPoint at;
    bool keeps;
  };
  const Case cases[] = {{{w - 300, 20}, true},  {{w - 410, 35}, true},  {{w - 190, 5}, true},
                        {{w - 411, 20}, false}, {{w - 300, 36}, false}, {{w - 100, 20}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
    state->searchFocusNode->setHasFocus(true);
    QWidget* target = window->childAt(c.at);
    ASSERT_NE(target, nullptr);
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(window.get(), c.at));
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(window.get(), c.at));
    EXPECT_EQ(state->searchFocusNode->hasFocus(), c.keeps);
  }
  (void)field;
}

TEST_F(MainPageTest, UnreadDotFollowsTheMessageGroup) {
  EXPECT_FALSE(page->titleBar()->dotShown());
  SocketPushes::announce(SocketPushes::Push::kMessageRefresh);
  drainEvents();
  state->hasUnreadMessage = true;
  logic->messageBtnClick();
  clock.advance(FrameCoalescer::kFrameMs);
  EXPECT_TRUE(page->titleBar()->dotShown());
  EXPECT_EQ(page->pages()->currentIndex(), 5);
}

TEST_F(MainPageTest, TradeAndFundsPagesFollowTheLiveFigures) {
  page->page(MainState::kMine);
  page->pages()->setCurrentIndex(MainState::kTrade);  // the trade lists are built when first shown
  settleDatabase();                                   // the pages just built read the stored user first
  holdOne(1000);
  drainEvents();  // the positions list refilters at the end of the reload
  YsHqInfo q;
  q.contractNo1 = QStringLiteral("00700_XHKG");
  q.qLastPrice = 10.5;
  logic->onMarket(q);
  clock.advance(FrameCoalescer::kFrameMs);

  auto* table = page->page(MainState::kTrade)->findChild<QAbstractItemView*>(QStringLiteral("positionsTable"));
  ASSERT_NE(table, nullptr);
  const QAbstractItemModel* model = table->model();
  ASSERT_EQ(model->rowCount(), 1);
  EXPECT_EQ(model->index(0, TradePositionModel::kPrice).data().toString(), QStringLiteral("10.50"));
  EXPECT_EQ(model->index(0, TradePositionModel::kHoldYk).data().toString(), QStringLiteral("+500.00"));
  EXPECT_EQ(model->index(0, TradePositionModel::kValue).data().toString(), QStringLiteral("10,500.00"));
  // The HKD column's market value in the account overview.
  auto* mine = qobject_cast<MinePage*>(page->page(MainState::kMine));
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->account()->columns()->valueText(0, 2), QStringLiteral("10,500.00"));
}

// Pages built after the window opened show what moved before them: the
// positions and a quote reach the account's figures while the trade and mine
// pages wait for their frame; shown, both show the quoted price.
TEST_F(MainPageTest, AQuoteBeforeAPageIsBuiltShowsWhenItIsShown) {
  ASSERT_FALSE(qobject_cast<TradePage*>(page->pageAsBuilt(MainState::kTrade)));
  ASSERT_FALSE(qobject_cast<MinePage*>(page->pageAsBuilt(MainState::kMine)));
  holdOne(1000);
  YsHqInfo q;
  q.contractNo1 = QStringLiteral("00700_XHKG");
  q.qLastPrice = 10.5;
  logic->onMarket(q);
  drainEvents();
  ASSERT_FALSE(qobject_cast<TradePage*>(page->pageAsBuilt(MainState::kTrade))) << "built before the quote";

  page->pages()->setCurrentIndex(MainState::kTrade);
  settleDatabase();                         // the pages just built read the stored user first
  clock.advance(FrameCoalescer::kFrameMs);  // the list tabs come with the page's first frame
  auto* table = page->pageAsBuilt(MainState::kTrade)->findChild<QAbstractItemView*>(QStringLiteral("positionsTable"));
  ASSERT_NE(table, nullptr);
  const QAbstractItemModel* model = table->model();
  ASSERT_EQ(model->rowCount(), 1);
  EXPECT_EQ(model->index(0, TradePositionModel::kPrice).data().toString(), QStringLiteral("10.50"));
  EXPECT_EQ(model->index(0, TradePositionModel::kValue).data().toString(), QStringLiteral("10,500.00"));
  page->pages()->setCurrentIndex(MainState::kMine);
  auto* mine = qobject_cast<MinePage*>(page->pageAsBuilt(MainState::kMine));
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->account()->columns()->valueText(0, 2), QStringLiteral("10,500.00"));
}

// The window opens with its frame alone; the pages follow one a frame, the
// one shown first, or at once when one is asked for first (the watchlist,
// the stock detail and the trade page together), each under the route the
// window was built for, so that the route's end closes them. A route that
// has left builds nothing more.
TEST_F(MainPageTest, PagesComeOneAFrameUnderTheRouteTheShownOneFirst) {
  window.reset();
  ControllerRegistry::clear();
  const auto openUnder = [this](int route, QWidget* host) {
    const ControllerRegistry::OwnerScope scope(route);
    auto* quiet = new QuietMainLogic(new MainState(), recordingSockets(), dialogsForPage());
    quiet->setSplashState(&splash);
    return new MainPage(host, quiet);
  };
  const auto nextFrame = [this] {
    clock.advance(FrameCoalescer::kFrameMs);
    drainEvents();
  };
  const int route = ControllerRegistry::dialogOwner();
  auto host = std::make_unique<QWidget>();
  MainPage* fresh = openUnder(route, host.get());
  host->show();
  drainEvents();
  EXPECT_EQ(ControllerRegistry::classNames(), QStringList({"MainLogic"})) << "the frame alone";
  nextFrame();
  EXPECT_EQ(ControllerRegistry::classNames(), QStringList({"MainLogic", "MarketLogic"})) << "the page shown";
  fresh->logic()->switchTap(MainState::kStock);
  EXPECT_TRUE(qobject_cast<StockPage*>(fresh->pageAsBuilt(MainState::kStock))) << "a page shown is built at once";
  EXPECT_TRUE(ControllerRegistry::isRegistered<OptionalLogic>());
  EXPECT_TRUE(ControllerRegistry::isRegistered<TradeLogic>()) << "with the others of its group";
  nextFrame();
  EXPECT_TRUE(ControllerRegistry::isRegistered<MineLogic>());
  EXPECT_FALSE(ControllerRegistry::isRegistered<MessageLogic>()) << "a frame apart";
  nextFrame();
  EXPECT_TRUE(ControllerRegistry::isRegistered<MessageLogic>());
  ControllerRegistry::closeOwnedBy(route);
  EXPECT_EQ(ControllerRegistry::count(), 0) << "every page's controller belonged to the route";

  // The route leaves (its controllers closed, its page hidden) before the turns come.
  const int second = ControllerRegistry::dialogOwner();
  auto other = std::make_unique<QWidget>();
  other->show();
  openUnder(second, other.get());
  ControllerRegistry::closeOwnedBy(second);
  other->hide();
  for (int frame = 0; frame < 4; ++frame) {
    clock.advance(FrameCoalescer::kFrameMs);
    drainEvents();
  }
  EXPECT_EQ(ControllerRegistry::count(), 0);
}

// The window's body takes the room of the page shown: in a 1024 x 700 window
// a page that fits is not scrolled sideways because a hidden page (the mine
// page, say) needs more, and the page that needs more scrolls while it shows.
TEST_F(MainPageTest, TheBodyScrollsSidewaysOnlyForAShownPageWiderThanTheWindow) {
  window.reset();
  ControllerRegistry::clear();
  const auto plainPages = [](int index, QWidget* parent) {
    auto* made = new QWidget(parent);
    made->setMinimumWidth(index == MainState::kMine ? 1500 : 600);
    return made;
  };
  auto host = std::make_unique<QWidget>();
  auto* quiet = new QuietMainLogic(new MainState(), recordingSockets(), dialogsForPage());
  quiet->setSplashState(&splash);
  auto* fresh = new MainPage(host.get(), quiet, plainPages);
  (new QVBoxLayout(host.get()))->setContentsMargins(0, 0, 0, 0);
  host->layout()->addWidget(fresh);
  host->setFixedSize(1024, 700);
  host->show();
  for (int index = 0; index < 6; ++index) fresh->page(index);
  drainEvents();
  const auto sideways = [&] {
    drainEvents();
    return fresh->bodyScroll()->horizontalScrollBar()->maximum();
  };
  EXPECT_EQ(sideways(), 0) << "the market page fits";
  fresh->logic()->switchTap(MainState::kMine);
  EXPECT_GT(sideways(), 1500 - 1024) << "the mine page scrolls while it shows";
  fresh->logic()->switchTap(MainState::kOptional);
  EXPECT_EQ(sideways(), 0) << "and no longer once another shows";
}

// The window's frame stays in place in the smallest window the client
// allows, in either language: the page's body scrolls under it both ways,
// and the rail's page buttons and its gear stay whole inside the window (at
// their full height, the gaps between them giving way), one under the other,
// where they were. The rail scrolled away with the page, its
// gear below the window's bottom.
TEST_F(MainPageTest, InTheSmallestWindowTheRailStaysWholeAndInPlaceWhileThePageScrolls) {
  for (const char* locale : {"zh_CN", "en_US"}) {
    SCOPED_TRACE(locale);
    window.reset();
    ControllerRegistry::clear();
    Texts::setLocale(QString::fromLatin1(locale));
    const auto largePages = [](int, QWidget* parent) {
      auto* made = new QWidget(parent);
      made->setMinimumSize(1200, 900);
      return made;
    };
    window = std::make_unique<QWidget>();
    auto* quiet = new QuietMainLogic(new MainState(), recordingSockets(), dialogsForPage());
    quiet->setSplashState(&splash);
    auto* fresh = new MainPage(window.get(), quiet, largePages);
    (new QVBoxLayout(window.get()))->setContentsMargins(0, 0, 0, 0);
    window->layout()->addWidget(fresh);
    window->setFixedSize(MyApp::kStartSize);
    window->show();
    fresh->logic()->switchTap(MainState::kTrade);
    drainEvents();
    QList<QWidget*> controls;
    for (int i = 0; i < 5; ++i) controls << fresh->rail()->item(i);
    controls << fresh->rail()->gear();
    ASSERT_FALSE(controls.contains(nullptr));
    const auto places = [&] {
      QList<QRect> at;
      for (const QWidget* control : controls) at << QRect(control->mapTo(window.get(), QPoint()), control->size());
      return at;
    };
    const QList<QRect> before = places();
    const QRect frameRoom = window->rect().adjusted(0, 0, 0, -MainPage::kBottomBarHeight);
    for (qsizetype i = 0; i < before.size(); ++i) {
      EXPECT_TRUE(frameRoom.contains(before[i])) << controls[i]->objectName().toStdString();
      EXPECT_GE(before[i].height(), controls[i]->sizeHint().height())
          << "squeezed: " << controls[i]->objectName().toStdString();
      if (i > 0) {
        EXPECT_GT(before[i].top(), before[i - 1].bottom()) << controls[i]->objectName().toStdString();
      }
    }
    QScrollArea* body = fresh->bodyScroll();
    for (QScrollBar* bar : {body->verticalScrollBar(), body->horizontalScrollBar()}) {
      EXPECT_GT(bar->maximum(), 0) << "the page is larger than the window";
      bar->setValue(bar->maximum());
    }
    drainEvents();
    const auto text = [](const QList<QRect>& rects) {
      QStringList out;
      for (const QRect& r : rects) out << QStringLiteral("%1,%2").arg(r.x()).arg(r.y());
      return out.join(u' ').toStdString();
    };
    EXPECT_EQ(text(places()), text(before));
  }
}
