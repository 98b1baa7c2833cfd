/*
 * Looks a security up in the start-up universe and derives its decimals from stock type and
 * market.
 */
#include "pages/market/get_fixed.h"

#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"

namespace {
constexpr int kOutsideDecimals = 2;
}  // namespace

std::optional<int> fixedDecimals(const SplashState* splash, const QString& innerCode) {
  const StockRef* found = splash ? splash->stockListMaps.find(innerCode) : nullptr;
  // Covers a missing state, an unknown code and an empty entry alike.
  if (!found || !*found) return kOutsideDecimals;
  const StockInfo& stock = **found;
  // Tested before the market, so a type 6 security of market "101" gets 3, not 2.
  if (stock.stockType == 6) return 3;
  const QString& market = stock.marketNo;
  if (market == u"101" || market == u"102") return 2;
  if (market == u"103" || market == u"104" || market == u"105" || market == u"106") return 3;
  return std::nullopt;
}

int getFixed(const SplashState* splash, const QString& innerCode) {
  return fixedDecimals(splash, innerCode).value_or(kOutsideDecimals);
}

int getFixed(const QString& innerCode) {
  // Without a registered controller the state is null and the answer is 2.
  const SplashLogic* start = ControllerRegistry::find<SplashLogic>();
  return getFixed(start ? start->state() : nullptr, innerCode);
}
