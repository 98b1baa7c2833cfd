/*
 * Accepts an address only as a valid http or https URL with a host.
 */
#include "utils/common/web_address.h"

namespace WebAddress {

bool isOpenable(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

}  // namespace WebAddress
