/*
 * Answers the server-list request with an encrypted list of this broker's own addresses, and can
 * spoil that answer separately for each listener. answer() checks the request, builds the JSON
 * through listFor() and encrypts it; a held reply is tied to gate_ until release(). Refuse is the
 * one fault that acts on the listening socket, through setListening(); the others shape the reply.
 * of() must come first, because install() sets the broker and the checks that answer() uses.
 */
#include "config_server.h"

#include "broker_clock.h"
#include "broker_modules.h"
#include "crypto/aes_encryptor.h"
#include "local_broker.h"
#include "rest/rest_checks.h"
#include "rest/rest_core.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace {

// The port is written as a JSON string but the type as a number. The server name is derived from
// the role: "tradestock" gives "tradestock-local".
QJsonObject entry(const QString& role, const QString& addr, quint16 port, int type) {
  return QJsonObject{{QStringLiteral("cnf_name"), role},
                     {QStringLiteral("svr_name"), role + QStringLiteral("-local")},
                     {QStringLiteral("svr_type"), type},
                     {QStringLiteral("svr_addr"), addr},
                     {QStringLiteral("svr_port"), QString::number(port)},
                     {QStringLiteral("svr_user"), ConfigServer::entryUser()},
                     {QStringLiteral("svr_pwd"), ConfigServer::entryPassword()},
                     {QStringLiteral("remark"), QStringLiteral("local broker")}};
}

// Works on its own copy of the list and replaces only "data", so the other keys, such as "code"
// and "msg", survive.
QJsonObject withEntries(QJsonObject list, const QJsonArray& entries) {
  list.insert(QStringLiteral("data"), entries);
  return list;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares RestChecks,
// and the unique_ptr needs the complete type to delete it.
ConfigServer::ConfigServer() = default;
ConfigServer::~ConfigServer() = default;

ConfigServer& ConfigServer::of(LocalBroker& broker) {
  ConfigServer& server = broker.component<ConfigServer>();
  // A null broker_ marks a server that is not installed yet, so repeated calls do not add the
  // route again.
  if (!server.broker_) server.install(broker);
  return server;
}

void ConfigServer::install(LocalBroker& broker) {
  broker_ = &broker;
  checks_ = std::make_unique<RestChecks>(broker.settings());
  // The handler captures this, so the object has to stay alive for as long as the route can be
  // called.
  broker.routes().addToConfigServers("GET", path(), [this](const HttpRequest& request) { return answer(request); });
}

void ConfigServer::setFault(ServerKind server, Fault fault) {
  const Fault before = faults_.value(server, Fault::None);
  faults_.insert(server, fault);
  // The socket is touched only when Refuse is left or set. Setting Refuse twice is harmless: the
  // second call finds the listener already closed.
  if (before == Fault::Refuse && fault != Fault::Refuse) setListening(server, true);
  if (fault == Fault::Refuse) setListening(server, false);
}

void ConfigServer::clearFaults() {
  // The fault entries tell which listeners to reopen, so they are cleared only after this loop.
  for (auto it = faults_.cbegin(); it != faults_.cend(); ++it) {
    if (it.value() == Fault::Refuse) setListening(it.key(), true);
  }
  faults_.clear();
}

// Destroying the gate emits QObject::destroyed, which HttpExchange has connected to the delivery
// of the held reply. The Hold fault itself stays set, so the next request is held behind a new
// gate.
void ConfigServer::release() { gate_.reset(); }

void ConfigServer::setList(ServerKind server, const std::optional<QJsonObject>& list) {
  if (list) {
    lists_.insert(server, *list);
  } else {
    lists_.remove(server);
  }
}

void ConfigServer::setListening(ServerKind server, bool on) {
  if (!broker_) return;
  const quint16 port = broker_->ports().server(server);
  for (QTcpServer* listener : broker_->findChildren<QTcpServer*>()) {
    // A closed QTcpServer reports port 0, so it is recognised by the port stored in "qdPort" when
    // it was closed.
    const bool ours =
        listener->isListening() ? listener->serverPort() == port : listener->property("qdPort").toInt() == port;
    if (!ours) continue;
    if (on && !listener->isListening()) {
      // Listens beside the held socket (both reuse the address, and the held
      // one does not listen), then lets it go: the port is never free.
      if (!listener->listen(broker_->address(), port))
        qWarning("config server: cannot listen on port %u again: %s", unsigned(port),
                 qPrintable(listener->errorString()));
      delete heldPorts_.take(server);
    } else if (!on && listener->isListening()) {
      listener->setProperty("qdPort", int(port));
      listener->close();
      // The port stays bound without listening: connections are refused, and
      // the system picks it for no other listener meanwhile. Tests running at
      // the same time bind ephemeral ports; one that got this port would
      // receive this broker's client requests, and this broker could not
      // listen there again.
      auto* held = new QTcpSocket(broker_);
      if (!held->bind(broker_->address(), port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        qWarning("config server: cannot hold port %u: %s", unsigned(port), qPrintable(held->errorString()));
      heldPorts_.insert(server, held);
    }
    return;
  }
}

QJsonObject ConfigServer::defaultList() const {
  // Before install() there is no broker to ask, so the list falls back to the loopback address and
  // ports of 0.
  const QString host = broker_ ? broker_->address().toString() : QStringLiteral("127.0.0.1");
  const BrokerPorts ports = broker_ ? broker_->ports() : BrokerPorts{};
  const QString http = QStringLiteral("http://") + host;
  const QJsonArray entries{entry(QStringLiteral("financeappapi"), http, ports.server(ServerKind::Rest), 1),
                           entry(QStringLiteral("tradestock"), host, ports.socket(SocketKind::Trade), 2),
                           entry(QStringLiteral("hqsocket"), host, ports.socket(SocketKind::Quote), 3),
                           entry(QStringLiteral("hqdataapistc"), http, ports.server(ServerKind::Rest), 4)};
  return QJsonObject{{QStringLiteral("code"), 0},
                     {QStringLiteral("msg"), QStringLiteral("success")},
                     {QStringLiteral("data"), entries}};
}

QJsonObject ConfigServer::listFor(ServerKind server, Fault fault) const {
  // A list given to setList() replaces the default here, so the entry faults below apply to it as
  // well.
  const QJsonObject list = lists_.value(server, defaultList());
  QJsonArray entries = list.value(QStringLiteral("data")).toArray();
  switch (fault) {
    case Fault::BusinessFailure:
      return QJsonObject{{QStringLiteral("code"), 1},
                         {QStringLiteral("msg"), businessFailureMsg()},
                         {QStringLiteral("data"), QJsonArray()}};
    case Fault::MissingRole:
      // Runs backwards because removeAt() shifts later entries down. With matches at 2 and 3, a
      // forward loop would remove 2, find the other one moved to 2 and step past it.
      for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries.at(i).toObject().value(QStringLiteral("cnf_name")) == QLatin1String("hqsocket"))
          entries.removeAt(i);
      }
      return withEntries(list, entries);
    case Fault::DuplicateRole: {
      // The name cannot resolve, since ".invalid" is a reserved top-level domain; a client that
      // takes the first entry of the role ends up with an unusable address.
      QJsonObject stale = entry(QStringLiteral("financeappapi"), QStringLiteral("http://stale.invalid"), 80, 1);
      entries.prepend(stale);
      return withEntries(list, entries);
    }
    case Fault::PortOutOfRange:
      for (qsizetype i = 0; i < entries.size(); ++i) {
        QJsonObject e = entries.at(i).toObject();
        if (e.value(QStringLiteral("cnf_name")) != QLatin1String("tradestock")) continue;
        // A TCP port has 16 bits and ends at 65535, so 70000 parses as a number but is no valid
        // port.
        e.insert(QStringLiteral("svr_port"), QStringLiteral("70000"));
        // at() gave a copy, so the changed entry has to be written back into the array.
        entries.replace(i, e);
      }
      return withEntries(list, entries);
    default: return list;
  }
}

HttpResponse ConfigServer::answer(const HttpRequest& request) {
  // The checks run before any fault is looked up: a request that fails them gets 403 even while a
  // fault is set.
  const RestCheckOutcome checked =
      checks_->check(request, BrokerClock::of(*broker_).nowMs(), RestCore::kDefaultDateWindowMs);
  if (!checked.passed()) return HttpResponse::text("check failed: " + checked.failure.toUtf8(), 403);

  const Fault fault = faults_.value(request.server, Fault::None);
  if (fault == Fault::HttpError) return HttpResponse::serverError();
  // Spaces and "*" lie outside the Base64 alphabet, so a strict decoder refuses the text.
  if (fault == Fault::NotBase64) return HttpResponse::text("this is not *base64* at all");

  const QByteArray plain = QJsonDocument(listFor(request.server, fault)).toJson(QJsonDocument::Compact);
  QByteArray key = broker_->settings().aesKey;
  // Reversing keeps the key's length, so encryption still passes its length check. Only the local
  // copy changes, not the settings.
  if (fault == Fault::WrongKey) std::reverse(key.begin(), key.end());
  const std::optional<QString> cipher = AesEncryptor::encryptToBase64(plain, key, broker_->settings().aesIv);
  // Encryption gives nothing when, for example, the key or IV has the wrong length.
  if (!cipher) return HttpResponse::serverError();
  HttpResponse response = HttpResponse::text(cipher->toLatin1());
  if (fault == Fault::Hold) {
    // One gate serves the held replies of every listener, so a single release() lets them all go.
    // The response only borrows the pointer; gate_ owns the object.
    if (!gate_) gate_ = std::make_unique<QObject>();
    response.gate = gate_.get();
  }
  return response;
}

QD_BROKER_MODULE(config_server, [](LocalBroker& broker) { ConfigServer::of(broker); })
