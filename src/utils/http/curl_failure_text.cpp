/*
 * Maps a curl result to one line of text in three ways: a fixed phrase, a phrase with curl's
 * message after it, or that message alone. The system's error matters only for a failed connect,
 * where it tells refusals from routing trouble.
 */
#include "utils/http/curl_failure_text.h"

#include "utils/http/http_transfer.h"

#include <QUrl>

#include <curl/curl.h>

#include <cerrno>

QString CurlFailureText::of(int code, long systemError, const QByteArray& detail, const QUrl& url) {
  // The message kept for this transfer is more exact, so curl's general text for the code is used
  // only when there is none.
  const QByteArray said = detail.isEmpty() ? QByteArray(curl_easy_strerror(CURLcode(code))) : detail;
  // Done before the switch, so each branch that returns `told` has the queries already removed.
  const QString told = withoutQueries(QString::fromUtf8(said));
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("Host %1 not found").arg(url.host());
    case CURLE_COULDNT_RESOLVE_PROXY: return QStringLiteral("Proxy server not found");
    case CURLE_COULDNT_CONNECT:
      if (systemError == ECONNREFUSED) return QStringLiteral("Connection refused");
      if (systemError == ENETUNREACH) return QStringLiteral("Network unreachable");
      if (systemError == EHOSTUNREACH) return QStringLiteral("Host unreachable");
      // Other system errors, such as ETIMEDOUT, keep curl's own wording.
      return told;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return QStringLiteral("SSL handshake failed: ") + told;
    // The server or the path ended the connection before the whole answer.
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: return QStringLiteral("Connection closed");
    default: return told;
  }
}
