/*
 * Keeps the routes in one list and scans it for each request. put() allows one route per server,
 * method, path and prefix flag, so dispatch() can stop at the first exact match. Stored paths get
 * a leading slash, while request paths are compared as they came.
 */
#include "rest_route_table.h"

#include <exception>

QString RestRouteTable::normalized(const QString& path) {
  return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
}

void RestRouteTable::put(Route route) {
  for (Route& r : routes_) {
    // The prefix flag is part of the identity, so an exact and a prefix route for the same path
    // can coexist.
    if (r.server == route.server && r.prefix == route.prefix && r.path == route.path &&
        r.method.compare(route.method, Qt::CaseInsensitive) == 0) {
      r.handler = std::move(route.handler);
      return;
    }
  }
  routes_.append(std::move(route));
}

void RestRouteTable::add(ServerKind server, const QByteArray& method, const QString& path, RestHandler handler) {
  put({server, method, normalized(path), false, std::move(handler)});
}

void RestRouteTable::addToConfigServers(const QByteArray& method, const QString& path, const RestHandler& handler) {
  for (ServerKind kind : kConfigServerKinds) add(kind, method, path, handler);
}

void RestRouteTable::addPrefix(ServerKind server, const QByteArray& method, const QString& prefix,
                               RestHandler handler) {
  put({server, method, normalized(prefix), true, std::move(handler)});
}

bool RestRouteTable::remove(ServerKind server, const QByteArray& method, const QString& path) {
  const QString p = normalized(path);
  // Prefix routes are passed over, so removing "/" as a path leaves a catch-all in place.
  return routes_.removeIf([&](const Route& r) {
    return r.server == server && !r.prefix && r.path == p && r.method.compare(method, Qt::CaseInsensitive) == 0;
  }) > 0;
}

bool RestRouteTable::contains(ServerKind server, const QByteArray& method, const QString& path) const {
  const QString p = normalized(path);
  for (const Route& r : routes_) {
    if (r.server == server && !r.prefix && r.path == p && r.method.compare(method, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

void RestRouteTable::clear() { routes_.clear(); }

HttpResponse RestRouteTable::dispatch(const HttpRequest& request) const {
  const Route* best = nullptr;
  for (const Route& r : routes_) {
    if (r.server != request.server || r.method.compare(request.method, Qt::CaseInsensitive) != 0) continue;
    if (!r.prefix && r.path == request.path) {
      best = &r;
      break;
    }
    // Compares characters, not path segments: prefix "/a" also takes "/ab". With "/" and "/a/"
    // registered, "/a/b" goes to "/a/" in either order.
    if (r.prefix && request.path.startsWith(r.path) && (!best || r.path.size() > best->path.size())) best = &r;
  }
  // An empty handler counts as no route; calling it would throw and turn the 404 into a 500.
  if (!best || !best->handler) return HttpResponse::notFound();
  try {
    // The handler runs from the table's own entry, so it must not change the routes while running.
    return best->handler(request);
  } catch (const std::exception&) {
    return HttpResponse::serverError();
  } catch (...) {
    return HttpResponse::serverError();
  }
}
