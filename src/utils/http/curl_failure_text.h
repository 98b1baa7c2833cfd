#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

// The client's description of an exchange curl ended with an error, in the
// words callers, the log and the tests have always read ("Connection
// refused", "Host … not found", "SSL handshake failed: …", and "Connection
// closed" for a connection that ended before the whole answer), never with
// the request's query.
namespace CurlFailureText {

// `code`: curl's result; `systemError`: the system's error of the last
// socket call; `detail`: curl's own message of the failure.
QString of(int code, long systemError, const QByteArray& detail, const QUrl& url);

}  // namespace CurlFailureText
