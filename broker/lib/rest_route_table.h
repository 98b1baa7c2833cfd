#pragma once

#include "broker_kinds.h"
#include "http_request.h"
#include "http_response.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Handler of one REST operation. It runs on the broker's event loop and
// answers at once; HttpResponse::delayMs and Delivery cover late and faulty
// replies. An exception from a handler becomes a 500 reply.
using RestHandler = std::function<HttpResponse(const HttpRequest& request)>;

// The routes of every HTTP listener of the broker (the four configuration
// servers and the REST service). Each listener dispatches through this one
// table, keyed by (server kind, method, path).
//
//   broker.routes().add(ServerKind::Rest, "POST", "/FinanceAppAPI/user/login",
//                       [](const HttpRequest& r) { return HttpResponse::json(...); });
//
// Paths are matched exactly as sent, without the query; a missing leading
// "/" is added. Adding a route that exists replaces it, so a test can swap in
// a fault for one operation. Prefix routes answer every path below a prefix
// when no exact route matches (the longest prefix wins). Anything unmatched
// answers 404.
class RestRouteTable {
 public:
  void add(ServerKind server, const QByteArray& method, const QString& path, RestHandler handler);
  // The same route on each of the four configuration servers.
  void addToConfigServers(const QByteArray& method, const QString& path, const RestHandler& handler);
  void addPrefix(ServerKind server, const QByteArray& method, const QString& prefix, RestHandler handler);
  bool remove(ServerKind server, const QByteArray& method, const QString& path);
  bool contains(ServerKind server, const QByteArray& method, const QString& path) const;
  void clear();

  // Never throws.
  HttpResponse dispatch(const HttpRequest& request) const;

 private:
  struct Route {
    ServerKind server;
    QByteArray method;
    QString path;
    bool prefix;
    RestHandler handler;
  };
  static QString normalized(const QString& path);
  void put(Route route);

  QList<Route> routes_;
};
