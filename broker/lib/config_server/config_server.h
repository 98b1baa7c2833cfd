#pragma once

#include "broker_kinds.h"
#include "http_request.h"
#include "http_response.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class LocalBroker;
class QTcpSocket;
class RestChecks;

// The four configuration servers: GET "apix/v1/svrapi/server/c3RvY2s=/2"
// answers text, the Base64 of the AES-256-CBC/PKCS7 ciphertext (under the
// build's key and IV) of the server list that points the client at this
// broker. Requests must carry a valid signature. Tests set a fault per
// listener or serve a list of their own.
class ConfigServer {
 public:
  enum class Fault {
    None,
    Refuse,           // connections are refused; the port stays the broker's
    HttpError,        // HTTP 500
    Hold,             // no reply until release()
    NotBase64,        // a body that is not Base64
    WrongKey,         // encrypted under another key: bad padding on the client
    BusinessFailure,  // {"code": 1, "msg": …}
    MissingRole,      // no "hqsocket" entry
    DuplicateRole,    // a stale "financeappapi" entry before the right one
    PortOutOfRange,   // "tradestock" on port "70000"
  };

  ConfigServer();
  ~ConfigServer();

  // The broker's configuration servers, installed on first use.
  static ConfigServer& of(LocalBroker& broker);

  void setFault(ServerKind server, Fault fault);
  void clearFaults();
  // Sends every held reply.
  void release();

  // Serves `list` (encrypted as given) on `server` instead of the broker's
  // own; nothing restores the broker's.
  void setList(ServerKind server, const std::optional<QJsonObject>& list);
  // The list the broker serves without faults: "financeappapi" (the REST
  // base), "tradestock", "hqsocket" and an ignored "hqdataapistc".
  QJsonObject defaultList() const;

  static QString path() { return QStringLiteral("/apix/v1/svrapi/server/c3RvY2s=/2"); }
  static QString businessFailureMsg() { return QStringLiteral("配置服务暂不可用"); }
  // The user name and password the broker's entries carry (they must
  // never show in the client's console or log).
  static QString entryUser() { return QStringLiteral("cfg-user-7Q2"); }
  static QString entryPassword() { return QStringLiteral("cfg-pass-9XK"); }

 private:
  void install(LocalBroker& broker);
  HttpResponse answer(const HttpRequest& request);
  QJsonObject listFor(ServerKind server, Fault fault) const;
  void setListening(ServerKind server, bool on);

  LocalBroker* broker_ = nullptr;
  std::unique_ptr<RestChecks> checks_;
  QHash<ServerKind, Fault> faults_;
  QHash<ServerKind, QJsonObject> lists_;
  std::unique_ptr<QObject> gate_;
  // The ports of refusing servers, bound and not listening (owned by the broker).
  QHash<ServerKind, QTcpSocket*> heldPorts_;
};
