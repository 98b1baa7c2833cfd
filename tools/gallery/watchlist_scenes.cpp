/*
 * Shows the watchlist page and the side list in the gallery, each with rows and empty. Both get an
 * OptionalLogic over the tables of MarketScenes, with services that answer from those tables
 * inside the call. A scene asks for the list first, then sorts or selects in the state, and runs
 * the event loop briefly before it returns the widget. The page is handed its logic directly,
 * while the side list's logic is also put in ControllerRegistry.
 */
#include "gallery/watchlist_scenes.h"

#include "gallery/gallery_renderer.h"
#include "gallery/market_scenes.h"
#include "pages/optional/optional_list_view.h"
#include "pages/optional/optional_page.h"
#include "router/controller_registry.h"
#include "services/bean/market/resp_optional_list.h"
#include "services/bean/market/resp_stock_tick.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

constexpr int kSideWidth = 273;

// Keeps handling events until ms milliseconds have passed, in slices of at most 10 ms, so that
// posted events and short timers take effect before the picture.
void watchlistPump(int ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The scene's watchlist, answered at once; snapshots come from the
// universe's own quotes. `empty`: a watchlist without entries.
OptionalServices watchlistServices(bool empty) {
  OptionalServices s;
  s.getOptionalStockList = [empty](QObject*, MarketApi::Callback<RespOptionalList> done) {
    OptionalList group;
    group.type = OptionalList::kStocks;
    if (!empty) {
      for (const char* code : {"600519_XSHG", "00700_XHKG", "AAPL_XNAS", "000001_XSHE", "00005_XHKG", "IBM_XNYS",
                               "601318_XSHG", "300750_XSHE"}) {
        const StockRef* u = MarketScenes::tables().stockListMaps.find(QString::fromLatin1(code));
        // A code the tables do not know is left out, so the list can be shorter than the eight
        // named here.
        if (!u) continue;
        OptionalInfo info;
        info.innerCode = (*u)->innerCode;
        info.type = (*u)->type;
        info.lastPrice = (*u)->lastPrice;
        info.riseNum = (*u)->riseNum;
        info.risePercent = (*u)->risePercent;
        group.list.append(info);
      }
    }
    RespOptionalList reply;
    reply.code = QStringLiteral("0");
    reply.data = {group};
    done(reply);
  };
  s.getStockTick = [](QObject*, const QString& codes, int, MarketApi::Callback<RespStockTick> done,
                      MarketApi::ErrorCallback) {
    RespStockTick reply;
    // Empty parts are skipped: "A,,B," asks for two codes, and an empty string gives a reply with
    // no ticks.
    for (const QString& code : codes.split(u',', Qt::SkipEmptyParts)) {
      const StockRef* u = MarketScenes::tables().stockListMaps.find(code);
      if (!u) continue;
      TickInfo t = MarketScenes::snapshotOf(**u);
      // The tick carries the code exactly as it was asked for, whatever the snapshot had there.
      t.ContractNo1 = code;
      reply.data.append(t);
    }
    reply.count = reply.data.size();
    done(reply);
  };
  s.isHeld = [](const QString& code) { return code == u"00700_XHKG" || code == u"600519_XSHG"; };
  return s;
}

// Registered as the stock and trade pages find it, so that it follows the
// display changes as the started one does.
OptionalLogic* loadedWatchlist(bool empty) {
  auto* logic = ControllerRegistry::put(
      new OptionalLogic(new OptionalState(), &MarketScenes::tables(), watchlistServices(empty)));
  logic->getOptionalList();
  return logic;
}

QWidget* watchlistPage(QWidget* window, bool empty) {
  auto* page = new OptionalPage(
      window, new OptionalLogic(new OptionalState(), &MarketScenes::tables(), watchlistServices(empty)));
  page->setGeometry(window->rect());
  page->show();
  page->logic()->getOptionalList();
  if (!empty) {
    page->logic()->sort(QStringLiteral("涨跌幅"));
    // Chosen after the sort, which may change what stands at 1. If nothing is there, value() gives
    // a default entry instead of failing.
    page->logic()->onStockClick(page->state()->stockList.value(1));
  }
  watchlistPump(40);
  return page;
}

QWidget* watchlistSide(QWidget* window, bool empty) {
  OptionalLogic* logic = loadedWatchlist(empty);
  // The entry is chosen before the view exists, so the view is built on a state that has been
  // through the click.
  if (!empty) logic->onStockClick(logic->state()->stockAllListMaps.value(2));
  auto* side = new OptionalListView(kSideWidth, {}, {}, window, logic);
  side->setGeometry(0, 0, kSideWidth, window->height());
  side->show();
  watchlistPump(40);
  return side;
}

}  // namespace

QWidget* WatchlistScenes::pageIn(QWidget* parent) { return watchlistPage(parent, false); }

void WatchlistScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("watchlist_page", [](QWidget* w) { return watchlistPage(w, false); });
  renderer.add("watchlist_page_empty", [](QWidget* w) { return watchlistPage(w, true); });
  renderer.add("watchlist_side_list", [](QWidget* w) { return watchlistSide(w, false); });
  renderer.add("watchlist_side_list_empty", [](QWidget* w) { return watchlistSide(w, true); });
}
