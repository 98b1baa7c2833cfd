#pragma once

#include <QByteArray>

class QUrl;

// The proxy a REST request goes through: the one Qt's proxy settings name for
// its address (the application's own, else the system's: on Linux the
// http_proxy, https_proxy and no_proxy variables; never one for a loopback
// address), as the network access manager chose it before.
namespace CurlProxy {

// The proxy in curl's form ("http://host:port", "socks5h://host:port"), or
// an empty text for a direct connection.
QByteArray forUrl(const QUrl& url);

}  // namespace CurlProxy
