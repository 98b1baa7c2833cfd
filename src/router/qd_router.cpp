/*
 * Builds the route table afresh on each call and looks names up in it; no page exists until a
 * caller runs the builder of the record it got.
 */
#include "router/qd_router.h"

#include "pages/login/login_page.h"
#include "pages/main/main_page.h"
#include "pages/market/market_page.h"
#include "pages/mine/pc/mine_page.h"
#include "pages/optional/optional_page.h"
#include "pages/splash/splash_page.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/pc/trade_page.h"

namespace {
template <class Page>
RouteRecord route(const char* name) {
  // The lambda captures nothing, so a record stays usable after the table it came from is gone.
  return {QString::fromLatin1(name), [] { return static_cast<QWidget*>(new Page()); }};
}
}  // namespace

QList<RouteRecord> QDRouter::getPages() {
  return {
      route<SplashPage>("/"),       route<LoginPage>("/login"),       route<MainPage>("/main"),
      route<MarketPage>("/market"), route<OptionalPage>("/optional"), route<TradePage>("/trade"),
      route<StockPage>("/stock"),   route<MinePage>("/mine"),
  };
}

// Matches the whole name, case included: "/Login" finds nothing. The record is returned as a copy
// because the table is a temporary.
std::optional<RouteRecord> QDRouter::find(const QString& name) {
  for (const RouteRecord& route : getPages())
    if (route.name == name) return route;
  return std::nullopt;
}
