/*
 * Passes the account panel's two working actions on: a refresh goes to the main window's
 * controller, if there is one, and the account-opening address goes out to the browser once its
 * scheme has been checked.
 */
#include "pages/trade/pc/trade_account/trade_account_logic.h"

#include "customers/customer_config_manager.h"
#include "pages/main/main_logic.h"
#include "router/controller_registry.h"
#include "utils/common/qd_utils.h"

#include <QDebug>
#include <QUrl>

TradeAccountLogic::TradeAccountLogic(MainLogic* main) : main_(main ? main : ControllerRegistry::find<MainLogic>()) {
  state_.mainState = main_ ? main_->state() : nullptr;
}

MainLogic* TradeAccountLogic::mainLogic() const { return main_.data(); }

void TradeAccountLogic::refresh() {
  if (main_) main_->unitAssetRefresh();
}

void TradeAccountLogic::openAccount() {
  const QString address = CustomerConfigManager::customerConfig().openAccountUrl();
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // An empty address, or one without a scheme, ends here without a log line; the warning below is
  // for failed launches.
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return;
  if (QDUtils::launchInWebViewOrVC(address).ok()) return;
  // The query may carry the customer's details: the log gets the address without it.
  qWarning().noquote() << QStringLiteral("Could not launch ") + url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
}
