/*
 * Hands strictly parsed addresses to the desktop's handler.
 */
#include "utils/seams/qt_url_launcher.h"

#include <QDesktopServices>
#include <QUrl>

bool QtUrlLauncher::open(const QString& url) {
  const QUrl address(url, QUrl::StrictMode);
  // A relative text such as "login" can be valid yet has no scheme.
  if (!address.isValid() || address.scheme().isEmpty()) return false;
  return QDesktopServices::openUrl(address);
}
