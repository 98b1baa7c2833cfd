#pragma once

#include "pages/splash/splash_loaders.h"
#include "pages/splash/splash_state.h"
#include "router/qd_logic.h"
#include "services/bean/config/resp_services_config.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantAnimation>

#include <functional>
#include <memory>

// The start-up controller of the splash route. It waits for connectivity,
// fetches the server list of the stored environment and sets the server
// addresses, then applies the stored language and theme, opens the database
// and loads the universe, markets, rates and account-opening lists; once the
// universe, markets and rates are in, it opens "/login" on top of the splash.
// It stays registered for the whole session: other screens read its state.
class SplashLogic : public QDLogic {
  Q_OBJECT
 public:
  // The three loaders the login window waits for.
  enum class Loader { Stocks, Markets, Rates };

  // The splash animation (2 s, ease-in; only its end matters). Tests make
  // one they drive by hand.
  using AnimationFactory = std::function<QVariantAnimation*(QObject* parent)>;
  static void setAnimationFactory(AnimationFactory factory);
  static QVariantAnimation* defaultAnimation(QObject* parent);

  explicit SplashLogic(SplashState* state, SplashLoaders loaders = SplashLoaders::real());
  ~SplashLogic() override;

  SplashState* state() const { return state_.get(); }
  QVariantAnimation* controller() const { return animation_; }
  bool configLoading() const { return configLoading_; }
  // Loaders that failed and run again at the next connectivity change.
  QSet<Loader> failedLoaders() const { return failed_; }
  // A universe delivery waits to be filed into the maps or is being filed.
  bool universePending() const { return filing_ || !universeQueue_.isEmpty(); }

  void onInit() override;
  void onClose() override;

  // Server configuration.
  void initNetwork();
  void updateNetwork(const QStringList& types);
  void getServicesConfig();
  void handleServiceConfig(const RespServicesConfig& config);

  // Start-up data.
  void initApplicationData();
  void getStockData();
  void getMarketData();
  void getRateData();
  void getRegisterEnum();
  void gotoMain();

 private:
  void onConnectivityChange(const QStringList& types);
  void startLoaders();
  void loaderFailed(Loader loader, const QString& logLabel, const BaseResponse& failure);
  void rerunFailedLoaders();
  void stopNetworkSubscription();
  void fileNextUniverse();

  std::unique_ptr<SplashState> state_;
  SplashLoaders loaders_;
  QPointer<QVariantAnimation> animation_;
  bool configLoading_ = false;
  bool dataStarted_ = false;
  int streamNetwork_ = 0;
  std::optional<QStringList> lastTypes_;
  QSet<Loader> failed_;
  bool selectListsFailed_ = false;
  // Universe deliveries not filed yet, in their order, and whether a worker
  // is filing one.
  QList<QList<StockIndexInfo>> universeQueue_;
  bool filing_ = false;
};
