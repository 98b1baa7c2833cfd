/*
 * Stamps a request's parameters with the client's market, version, session and language,
 * overwriting what the caller set except for the market and "userid".
 */
#include "utils/http/common_params.h"

#include "utils/http/http_environment.h"

void CommonParams::apply(OrderedJsonMap& params) {
  if (!params.contains(QStringLiteral("marketNo")))
    params.insert(QStringLiteral("marketNo"), HttpEnvironment::marketNo());
  params.insert(QStringLiteral("versionNo"), HttpEnvironment::versionCode());
  params.insert(QStringLiteral("token"), HttpEnvironment::token());
  // Read once, so that "uid" and an added "userid" agree within one request.
  const qint64 userId = HttpEnvironment::userId();
  params.insert(QStringLiteral("uid"), userId);
  if (!params.contains(QStringLiteral("userid"))) params.insert(QStringLiteral("userid"), userId);
  params.insert(QStringLiteral("language"),
                HttpEnvironment::isZhCnLocale() ? QStringLiteral("zh") : QStringLiteral("en"));
}
