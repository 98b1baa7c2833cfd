#pragma once

#include <QUrl>

// Addresses from servers that the client may hand to the system browser:
// http or https with a host, nothing else (no file, data or custom scheme).
namespace WebAddress {

bool isOpenable(const QUrl& url);
inline bool isOpenable(const QString& address) { return isOpenable(QUrl(address, QUrl::StrictMode)); }

}  // namespace WebAddress
