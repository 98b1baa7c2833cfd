/*
 * Takes the first of Qt's proxy candidates for the address that can be written as an http or
 * socks5h URL.
 */
#include "utils/http/curl_proxy.h"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QUrl>

QByteArray CurlProxy::forUrl(const QUrl& url) {
  const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
  for (const QNetworkProxy& proxy : proxies) {
    QByteArray scheme;
    switch (proxy.type()) {
      case QNetworkProxy::NoProxy: return {};
      case QNetworkProxy::HttpProxy: scheme = "http"; break;
      // With socks5h the proxy looks the host name up, not this machine.
      case QNetworkProxy::Socks5Proxy: scheme = "socks5h"; break;
      case QNetworkProxy::HttpCachingProxy:
        // This continue moves the loop on, so an https address tries the next candidate.
        if (url.scheme() != QLatin1String("http")) continue;
        scheme = "http";
        break;
      default: continue;
    }
    QUrl address;
    address.setScheme(QString::fromLatin1(scheme));
    address.setHost(proxy.hostName());
    address.setPort(proxy.port());
    address.setUserName(proxy.user());
    address.setPassword(proxy.password());
    return address.toEncoded();
  }
  // No candidate fitted: a direct connection, as for NoProxy.
  return {};
}
