// QDUtils: opening addresses in the system browser.
#include "utils/common/qd_utils.h"

#include "common/server_addresses.h"
#include "customers/customer_config_manager.h"
#include "utils/seams/url_launcher.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QDebug>
#include <QUrl>

namespace {

const QString kTokenKey = QString::fromLatin1(PrefKeys::kToken);

// A query value's text: numbers and flags as written in JSON, texts as they are.
QString valueText(const OrderedJsonValue& value) {
  if (value.isString()) return value.toString();
  return QString::fromUtf8(value.toJson());
}

// The map sent as the export query: the caller's entries, the brand (only
// when absent), then version and session values replacing any given ones.
OrderedJsonMap exportParams(const OrderedJsonMap& params) {
  const CustomerConfig& customer = CustomerConfigManager::customerConfig();
  OrderedJsonMap query = params;
  if (!query.contains(QStringLiteral("marketNo"))) query.insert(QStringLiteral("marketNo"), customer.requestMarketNo());
  query.insert(QStringLiteral("versionNo"), customer.versionCode());
  query.insert(kTokenKey, SharedPrefs::getString(kTokenKey));
  query.insert(QStringLiteral("uid"), SharedPrefs::getInt(QString::fromLatin1(PrefKeys::kUserId), 0));
  return query;
}

QDUtils::LaunchResult open(const QString& address, const QString& shownAddress) {
  if (Seams::urlLauncher().open(address)) return {};
  return QDUtils::LaunchResult{QStringLiteral("Could not launch ") + shownAddress};
}

}  // namespace

QString QDUtils::exportWebAddress(const QString& path, const OrderedJsonMap& params, bool withToken) {
  QStringList pairs;
  for (const auto& [key, value] : exportParams(params)) {
    const QString text = !withToken && key == kTokenKey ? QString() : valueText(value);
    // Unreserved marks of a URI component stay as they are.
    pairs << key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(text, "!~*'()"));
  }
  return ServerAddresses::current().apiBaseUrl + path + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

QDUtils::LaunchResult QDUtils::launchInWebViewOrVC(const QString& address) { return open(address, address); }

QDUtils::LaunchResult QDUtils::launchExportWeb(const QString& path, const OrderedJsonMap& params) {
  const QString shown = exportWebAddress(path, params, false);
  qInfo().noquote() << shown;
  return open(exportWebAddress(path, params, true), shown);
}
