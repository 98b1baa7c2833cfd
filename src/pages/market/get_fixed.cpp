#include "pages/market/get_fixed.h"

#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"

int getFixed(const SplashState* splash, const QString& innerCode) {
  constexpr int kFallback = 2;
  const StockRef* found = splash ? splash->stockListMaps.find(innerCode) : nullptr;
  if (!found || !*found) return kFallback;
  const StockInfo& stock = **found;
  if (stock.stockType == 6) return 3;
  const QString& market = stock.marketNo;
  if (market == u"101" || market == u"102") return 2;
  if (market == u"103" || market == u"104" || market == u"105" || market == u"106") return 3;
  return kFallback;
}

int getFixed(const QString& innerCode) {
  const SplashLogic* start = ControllerRegistry::find<SplashLogic>();
  return getFixed(start ? start->state() : nullptr, innerCode);
}
