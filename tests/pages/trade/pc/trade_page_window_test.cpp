#include "trade_fixture.h"

#include "gallery/painted_text_recorder.h"
#include "pages/main/frame_coalescer.h"
#include "pages/main/main_page.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "router/my_app.h"
#include "services/bean/position/resp_stock_position_list.h"
#include "widgets/controls/qd_tab_bar.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

// The trade page in the main window at the sizes the client allows, read as
// the customer sees it once the page is scrolled to its end: the list tabs of
// a customer with every tab (lending and algorithmic orders on), the
// positions of one holding several securities.
class TradePageWindowTest : public TradeFixture {
 protected:
  static constexpr int kHeld = 6;

  void open(QSize size) {
    window = std::make_unique<QWidget>();
    auto* main = new QuietMainLogic(new MainState(), recordingSockets(), recordingDialogs());
    main->setSplashState(&splash);
    // Only the trade page: the others are of no matter here.
    page = new MainPage(window.get(), main, [this](int index, QWidget* parent) -> QWidget* {
      if (index != MainState::kTrade) return new QWidget(parent);
      auto* made = new TradePage(parent, new TradeLogic(new TradeState(), recordingServices(), &splash));
      trade = made->logic();
      return made;
    });
    (new QVBoxLayout(window.get()))->setContentsMargins(0, 0, 0, 0);
    window->layout()->addWidget(page);
    window->setFixedSize(size);
    window->show();
    RespStockPositionList positions;
    const QStringList held{QStringLiteral("00700_XHKG"), QStringLiteral("600000_XSHG"), QStringLiteral("000001_XSHE"),
                           QStringLiteral("F_XNYS"),     QStringLiteral("00388_XHKG"),  QStringLiteral("00005_XHKG")};
    for (const QString& code : held) {
      StockPositionInfo p;
      p.innerCode = code;
      p.contractNo = code.section(u'_', 0, 0);
      p.currency = code.endsWith(QLatin1String("XHKG")) ? QStringLiteral("HKD") : QStringLiteral("CNY");
      p.type = code.endsWith(QLatin1String("XHKG")) ? 1 : 3;
      p.openType = 1;
      p.holdCount = 1000;
      p.beginCount = 1000;
      p.avgPrice = 10;
      p.currentPrice = 11;
      positions.data.append(p);
    }
    main->applyPositionList(positions, false);
    main->switchTap(MainState::kTrade);
    settle();
  }

  // The page fills its lists a frame later, and reaches further.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      drainEvents();
      clock.advance(FrameCoalescer::kFrameMs);
    }
    drainEvents();
  }

  // Down to the page's end; sideways to its start (the lists' left part).
  void scrollToTheEnd() {
    QScrollBar* down = page->bodyScroll()->verticalScrollBar();
    for (int turn = 0; turn < 10 && down->value() != down->maximum(); ++turn) {
      down->setValue(down->maximum());
      settle();
    }
    page->bodyScroll()->horizontalScrollBar()->setValue(0);
    settle();
  }

  TradePage* tradePage() const { return page->findChild<TradePage*>(); }

  // `rect` of `widget` in the window.
  QRect inWindow(const QWidget* widget, const QRect& rect) const {
    return rect.translated(widget->mapTo(window.get(), QPoint(0, 0)));
  }
  // The part of the window the page shows in.
  QRect pageView() const { return inWindow(page->bodyScroll()->viewport(), page->bodyScroll()->viewport()->rect()); }

  std::unique_ptr<QWidget> window;
  MainPage* page = nullptr;
};

// At 1024 x 700 the list tabs carried a scroll bar across their titles, each
// cut in half: five tabs of 140 px did not fit beside the left column. At
// every size the client allows, in either language, each title shows whole
// in its tab (at its size, not shrunk or cut), under no scroll bar, and below
// them the positions list shows at least three whole rows, and every other
// list room for three; where the window is as wide as the page (1024 px on),
// the titles and those rows are all in view together. The history held 31 px
// of its rows under its taller bars.
TEST_F(TradePageWindowTest, AtEverySizeTheListTabsShowWholeTitlesOverThreeRowsOfPositions) {
  user.rqstate = 1;
  user.algorithmState = 1;
  for (const char* locale : {"zh_CN", "en_US"}) {
    for (const QSize size : {MyApp::kStartSize, QSize(1024, 700), QSize(1366, 720), QSize(1920, 1080)}) {
      SCOPED_TRACE(testing::Message() << locale << " " << size.width() << "x" << size.height());
      Texts::setLocale(QString::fromLatin1(locale));
      open(size);
      scrollToTheEnd();
      TradePage* trade = tradePage();
      ASSERT_NE(trade, nullptr);
      const bool wholeWidth = size.width() >= MainPage::kSmallestLaidOut.width();

      QDTabBar* tabs = trade->listTabs();
      ASSERT_EQ(tabs->options().titles.size(), 5);
      EXPECT_FALSE(tabs->horizontalScrollBar()->isVisible()) << "a scroll bar across the tabs";
      const QRect tabView = inWindow(tabs->viewport(), tabs->viewport()->rect());
      QStringList painted;
      for (const PaintedText& title : PaintedTextRecorder::of(tabs->strip())) {
        painted << title.text;
        const QRect at = inWindow(tabs->strip(), title.ink.toAlignedRect());
        EXPECT_TRUE(tabView.contains(at)) << title.text.toStdString() << " cut by its row";
        EXPECT_EQ(title.font.pixelSize(), tabs->options().fontSize) << title.text.toStdString() << " shrunk";
        if (wholeWidth) {
          EXPECT_TRUE(pageView().contains(at)) << title.text.toStdString() << " out of view";
        }
      }
      QStringList titles;
      for (const QString& key : tabs->options().titles) titles << Texts::tr(key);
      EXPECT_EQ(painted, titles);

      auto* positions = qobject_cast<TradePositionPage*>(trade->listPages()->currentWidget());
      ASSERT_NE(positions, nullptr);
      ListTableView* table = positions->table();
      ASSERT_EQ(table->model()->rowCount(), kHeld);
      const QRect rowsView = inWindow(table->viewport(), table->viewport()->rect()) & pageView();
      int whole = 0;
      for (int row = 0; row < kHeld; ++row) {
        const QRect at = inWindow(table->viewport(), table->visualRect(table->model()->index(row, 0)));
        whole += at.top() >= rowsView.top() && at.bottom() <= rowsView.bottom() ? 1 : 0;
      }
      EXPECT_GE(whole, 3) << "rows in view " << rowsView.height() << " px";

      // The other lists keep room for three rows under their own bars (the
      // history's filter rows are taller than the positions' bar).
      for (int tab = 1; tab < tabs->options().titles.size(); ++tab) {
        SCOPED_TRACE(tabs->options().titles.at(tab).toStdString());
        trade->changeListType(tab);
        settle();
        scrollToTheEnd();
        QList<ListTableView*> shown;
        for (ListTableView* list : trade->listPages()->currentWidget()->findChildren<ListTableView*>())
          if (list->isVisible()) shown << list;
        ASSERT_EQ(shown.size(), 1);
        const QRect room = inWindow(shown[0]->viewport(), shown[0]->viewport()->rect()) & pageView();
        EXPECT_GE(room.height(), 3 * TradeListMetrics::kRowHeight);
      }
      window.reset();
      ControllerRegistry::clear();
    }
  }
}
