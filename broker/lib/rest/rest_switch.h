#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// A per-path fault or canned reply of the REST core, set by tests.
struct RestSwitch {
  enum class Kind {
    None,             // the path's handler answers
    Drop,             // close the connection without a reply
    HttpStatus,       // answer `status` with a short text body
    BusinessFailure,  // {"code": code, "msg"/"message": msg}
    Raw,              // `body` with `contentType`, status 200
  };

  Kind kind = Kind::None;
  int status = 500;
  QJsonValue code;
  QString msg;
  bool messageKey = false;  // write the message under "message" instead of "msg"
  QByteArray body;
  QByteArray contentType = "application/json; charset=utf-8";
  bool gzip = false;               // compress whatever is answered
  int delayMs = 0;                 // answer this much later
  bool holdForever = false;        // never answer, keep the connection open
  bool holdUntilReleased = false;  // answer when the test calls RestCore::release(path)
  bool answerLost = false;         // the handler runs, then the connection closes without its reply

  static RestSwitch drop() {
    RestSwitch s;
    s.kind = Kind::Drop;
    return s;
  }
  static RestSwitch httpStatus(int status) {
    RestSwitch s;
    s.kind = Kind::HttpStatus;
    s.status = status;
    return s;
  }
  static RestSwitch failure(const QJsonValue& code, const QString& msg, bool messageKey = false) {
    RestSwitch s;
    s.kind = Kind::BusinessFailure;
    s.code = code;
    s.msg = msg;
    s.messageKey = messageKey;
    return s;
  }
  // An expiry code: "000002", "000003", "100" or the number 100.
  static RestSwitch expiry(const QJsonValue& code) { return failure(code, QStringLiteral("login expired")); }
  static RestSwitch raw(const QByteArray& body, const QByteArray& contentType = "application/json; charset=utf-8") {
    RestSwitch s;
    s.kind = Kind::Raw;
    s.body = body;
    s.contentType = contentType;
    return s;
  }
  static RestSwitch delay(int ms) {
    RestSwitch s;
    s.delayMs = ms;
    return s;
  }
  static RestSwitch hold() {
    RestSwitch s;
    s.holdForever = true;
    return s;
  }
  // The path's handler carries the request out (an application booked, money
  // moved), and its reply is lost: the connection closes without it, as when
  // a network fails between the server's work and the client.
  static RestSwitch lost() {
    RestSwitch s;
    s.answerLost = true;
    return s;
  }
  // The path's own answer (or the fault set with it), kept back until released.
  static RestSwitch held() {
    RestSwitch s;
    s.holdUntilReleased = true;
    return s;
  }
  RestSwitch heldBack() const {
    RestSwitch s = *this;
    s.holdUntilReleased = true;
    return s;
  }
  RestSwitch compressed() const {
    RestSwitch s = *this;
    s.gzip = true;
    return s;
  }
  RestSwitch delayed(int ms) const {
    RestSwitch s = *this;
    s.delayMs = ms;
    return s;
  }
};
