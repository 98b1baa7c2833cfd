/*
 * Binds the splash's start-up requests to the real service calls, handing the context and both
 * callbacks through.
 */
#include "pages/splash/splash_loaders.h"

#include "services/api/common_api.h"
#include "services/api/login_api.h"
#include "services/api/market_api.h"

SplashLoaders SplashLoaders::real() {
  // A request left unset stays an empty function, which SplashLogic skips.
  SplashLoaders loaders;
  // `done` takes the type of the member's own callback, here the one that receives the universe as
  // an rvalue.
  loaders.stockIndex = [](QObject* context, auto done, auto failed) {
    MarketApi::getStockIndex(context, std::move(done), std::move(failed));
  };
  loaders.markets = [](QObject* context, auto done, auto failed) {
    MarketApi::queryMarkets(context, std::move(done), std::move(failed));
  };
  loaders.rates = [](QObject* context, auto done, auto failed) {
    CommonApi::queryRate(context, std::move(done), std::move(failed));
  };
  loaders.registerEnum = [](QObject* context, auto done, auto failed) {
    LoginApi::getRegisterEnum(context, std::move(done), std::move(failed));
  };
  return loaders;
}
