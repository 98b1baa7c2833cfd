#include "gallery/window_size_scenes.h"

#include "gallery/gallery_renderer.h"
#include "gallery/main_scenes.h"
#include "gallery/market_scenes.h"
#include "gallery/start_check.h"
#include "gallery/stock_scenes.h"
#include "gallery/trade_algorithm_scenes.h"
#include "gallery/trade_history_scenes.h"
#include "gallery/watchlist_scenes.h"
#include "pages/main/main_page.h"
#include "pages/main/main_state.h"
#include "pages/main/window_sizes.h"
#include "pages/trade/pc/trade_options/option_query/option_query_logic.h"
#include "pages/trade/pc/trade_options/option_query/option_query_page.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_services.h"
#include "router/my_app.h"
#include "utils/database/db_user.h"

#include <QList>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <functional>

namespace {

using PageIn = std::function<QWidget*(QWidget* parent)>;

// Page `index` built by `fixture` where given, the pages in `standIns` stood
// in for, the others the real ones.
MainScenes::PageMaker pagesWith(int index, const PageIn& fixture, const QList<int>& standIns) {
  if (!fixture) return {};
  return [index, fixture, standIns](int built, QWidget* parent) -> QWidget* {
    if (built == index) return fixture(parent);
    return standIns.contains(built) ? new QWidget(parent) : nullptr;
  };
}

// The main window at `size` on page `index`: the page the main window builds
// itself, or, where the scenes have one with data (`fixture`), that one. The
// other pages are the real ones, as wide as they are in the client, but those
// in `standIns` (whose controllers the fixture's would take the place of).
QWidget* windowAt(QWidget* window, QSize size, int index, const PageIn& fixture = {},
                  const std::function<void(MainPage*)>& then = {}, QList<int> standIns = {}) {
  MainPage* main = MainScenes::mainWindow(window, index, pagesWith(index, fixture, standIns));
  window->setFixedSize(size);
  if (then) then(main);
  // What the last step changed settles (the option tab's lists a frame later).
  if (then) GalleryRenderer::settleFrames();
  return window;
}

// The trade page of a customer with every list tab (lending and algorithmic
// orders on: five tabs, the widest row), the window's positions in its list
// and the list scenes' rows in its algorithmic orders, history and pool.
QWidget* tradePageIn(QWidget* parent) {
  TradeAlgorithmScenes::registerControllers();
  TradeHistoryScenes::registerControllers();
  TradeServices services = TradeServices::real();
  services.readUser = [](QObject*, std::function<void(const DBUser&)> done) {
    DBUser trader;
    trader.userId = 47;
    trader.rqstate = 1;
    trader.algorithmState = 1;
    done(trader);
  };
  return new TradePage(parent, new TradeLogic(new TradeState(), std::move(services)));
}

void optionTab(MainPage* main) {
  if (auto* trade = main->findChild<TradePage*>()) trade->logic()->changeTopType(1);
}

// The stock tab's list `kind`.
std::function<void(MainPage*)> stockList(TradeListKind kind) {
  return [kind](MainPage* main) {
    if (auto* trade = main->findChild<TradePage*>())
      trade->changeListType(int(trade->state()->listPages.indexOf(kind)));
  };
}

// The option tab's list `kind` taking the tab's height (the lists expanded,
// the request for quote put away), as a customer reads a long list; the
// inquiry list with its first enquiry's quotes open.
std::function<void(MainPage*)> optionList(OptionListKind kind) {
  return [kind](MainPage* main) {
    optionTab(main);
    auto* trade = main->findChild<TradePage*>();
    if (!trade) return;
    const int index = int(trade->state()->optionListPages.indexOf(kind));
    trade->logic()->changeOptionListType(index);
    // Out of the request for quote, which the expansion hides: its focus
    // would pass to the list tabs, and a small window scroll to them.
    main->setFocus();
    trade->logic()->changeOptionExpandOrder();
    GalleryRenderer::settleFrames();
    if (auto* inquiries = dynamic_cast<OptionQueryPage*>(trade->optionListPages()->widget(index));
        inquiries && inquiries->logic()) {
      const QList<InquiryRow>& rows = inquiries->logic()->state()->inquiryList;
      if (!rows.isEmpty()) inquiries->logic()->chooseExpand(rows.first());
    }
  };
}

// The page's body scrolled to its far end, down and (in a window narrower
// than the pages) to the right: the title bar, the rail and the bottom bar
// stay where they are around it.
void scrolledToTheEnd(MainPage* main) {
  const QList<QScrollBar*> bars{main->bodyScroll()->verticalScrollBar(), main->bodyScroll()->horizontalScrollBar()};
  // The page fills parts of itself a frame later, and reaches further.
  for (bool moved = true; moved;) {
    GalleryRenderer::settleFrames();
    moved = false;
    for (QScrollBar* bar : bars) {
      moved = moved || bar->value() != bar->maximum();
      bar->setValue(bar->maximum());
    }
  }
}

// The main window on the trade page at 1024 x 700, the page scrolled to its
// end (its lists read), shrunk to the smallest size the client allows, then
// page `index` opened as the customer opens it (the rail, the title bar's
// message button), built as windowAt builds it. The window is marked: the
// page opened shows from its start.
QWidget* shrunkOnto(QWidget* window, int index, const PageIn& fixture = {}, QList<int> standIns = {}) {
  MainPage* main = MainScenes::mainWindow(window, MainState::kTrade, pagesWith(index, fixture, standIns));
  window->setFixedSize(MainPage::kSmallestLaidOut);
  scrolledToTheEnd(main);
  window->setFixedSize(MyApp::kStartSize);
  GalleryRenderer::settleFrames();
  if (index == MainState::kMessage)
    main->logic()->messageBtnClick();
  else
    main->logic()->switchTap(index);
  GalleryRenderer::settleFrames();
  StartCheck::mark(window);
  return window;
}

}  // namespace

void WindowSizeScenes::addAll(GalleryRenderer& renderer) {
  const std::pair<const char*, std::function<QWidget*(QWidget*, QSize)>> pages[] = {
      {"market", [](QWidget* w, QSize s) { return windowAt(w, s, MainState::kMarket, MarketScenes::pageIn); }},
      {"watchlist", [](QWidget* w, QSize s) { return windowAt(w, s, MainState::kOptional, WatchlistScenes::pageIn); }},
      {"stock",
       [](QWidget* w, QSize s) {
         return windowAt(w, s, MainState::kStock, StockScenes::pageIn, {}, {MainState::kOptional});
       }},
      {"trade", [](QWidget* w, QSize s) { return windowAt(w, s, MainState::kTrade, tradePageIn); }},
      {"trade_history",
       [](QWidget* w, QSize s) {
         return windowAt(w, s, MainState::kTrade, tradePageIn, stockList(TradeListKind::History));
       }},
      {"options", [](QWidget* w, QSize s) { return windowAt(w, s, MainState::kTrade, {}, optionTab); }},
      {"options_query",
       [](QWidget* w, QSize s) { return windowAt(w, s, MainState::kTrade, {}, optionList(OptionListKind::Query)); }},
      {"options_orders",
       [](QWidget* w, QSize s) {
         return windowAt(w, s, MainState::kTrade, {}, optionList(OptionListKind::OrderList));
       }},
      {"mine", [](QWidget* w, QSize s) { return windowAt(w, s, MainState::kMine); }},
  };
  const auto nameAt = [](const char* page, QSize size) {
    return QStringLiteral("window_%1_%2x%3").arg(QLatin1String(page)).arg(size.width()).arg(size.height());
  };
  for (const QSize size : {MyApp::kStartSize, QSize(1024, 700), WindowSizes::kOnLaptop, QSize(1920, 1080)}) {
    for (const auto& [page, build] : pages)
      renderer.add(nameAt(page, size), [build, size](QWidget* window) { return build(window, size); });
  }
  // Each page opened after the window shrank on the trade page, scrolled.
  // Not switched: the pages built at that size are switched above.
  const std::pair<const char*, std::function<QWidget*(QWidget*)>> shrunk[] = {
      {"market", [](QWidget* w) { return shrunkOnto(w, MainState::kMarket, MarketScenes::pageIn); }},
      {"watchlist", [](QWidget* w) { return shrunkOnto(w, MainState::kOptional, WatchlistScenes::pageIn); }},
      {"stock",
       [](QWidget* w) { return shrunkOnto(w, MainState::kStock, StockScenes::pageIn, {MainState::kOptional}); }},
      {"mine", [](QWidget* w) { return shrunkOnto(w, MainState::kMine); }},
      {"messages", [](QWidget* w) { return shrunkOnto(w, MainState::kMessage); }},
  };
  for (const auto& [page, build] : shrunk)
    renderer.add(nameAt(page, MyApp::kStartSize) + QStringLiteral("_shrunk"), build, GalleryRenderer::AtSwitch::Never);
  // The sizes at which the trade page is taller than the window. Not switched:
  // a switch changes how far the page reaches while the bars keep their place,
  // so no fresh build compares; the window unscrolled is switched above.
  for (const QSize size : {MyApp::kStartSize, QSize(1024, 700)}) {
    renderer.add(
        nameAt("trade_scrolled", size),
        [size](QWidget* window) { return windowAt(window, size, MainState::kTrade, tradePageIn, scrolledToTheEnd); },
        GalleryRenderer::AtSwitch::Never);
    // The lists whose bars are taller than the positions' keep their rows too.
    const std::pair<const char*, TradeListKind> lists[] = {{"trade_algorithms_scrolled", TradeListKind::Algorithm},
                                                           {"trade_history_scrolled", TradeListKind::History},
                                                           {"trade_pool_scrolled", TradeListKind::Pool}};
    for (const auto& [name, kind] : lists)
      renderer.add(
          nameAt(name, size),
          [size, kind](QWidget* window) {
            return windowAt(window, size, MainState::kTrade, tradePageIn, [kind](MainPage* main) {
              stockList(kind)(main);
              scrolledToTheEnd(main);
            });
          },
          GalleryRenderer::AtSwitch::Never);
  }
}
