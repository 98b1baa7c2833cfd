/*
 * Plain forwarding functions between the REST client and the application's services; nothing is
 * cached here, so each call asks the service again.
 */
#include "utils/http/http_environment.h"

#include "common/server_addresses.h"
#include "customers/customer_config_manager.h"
#include "utils/common/file_helpers.h"
#include "utils/common/rsa_util.h"
#include "utils/seams/seams.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

namespace HttpEnvironment {

// An upload without a file name is named from this: 1700000000000 gives "1700000000000.jpg".
qint64 nowMs() { return Seams::clock().nowMs(); }

std::optional<QString> sign(const QString& text) {
  const RSAUtil::SignResult result = RSAUtil::sign(text);
  // The reason for a failure is dropped here, so callers must test the optional before reading it.
  if (!result.ok()) return std::nullopt;
  return result.signature;
}

QString marketNo() { return CustomerConfigManager::customerConfig().requestMarketNo(); }

qint64 versionCode() { return CustomerConfigManager::customerConfig().versionCode(); }

QString token() { return SharedPrefs::getString(QLatin1String(PrefKeys::kToken)); }
qint64 userId() { return SharedPrefs::getInt(QLatin1String(PrefKeys::kUserId)); }
bool isZhCnLocale() { return Texts::isChineseLocale(); }

// HttpManager copies this into each request, so one already built keeps its address.
QString apiBaseUrl() { return ServerAddresses::current().apiBaseUrl; }

void appendLog(const QString& line) { FileHelpers::writeFile(line); }

void showLoading() { Seams::loadingOverlay().show(); }
void dismissLoading() { Seams::loadingOverlay().dismiss(); }

}  // namespace HttpEnvironment
