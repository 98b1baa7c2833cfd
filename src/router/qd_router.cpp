#include "router/qd_router.h"

#include "router/placeholder_page.h"

QList<RouteRecord> QDRouter::getPages() {
  return {
      // The start-up screen takes this route's place once it exists.
      {QStringLiteral("/"), [] { return static_cast<QWidget*>(new PlaceholderPage()); }},
  };
}

std::optional<RouteRecord> QDRouter::find(const QString& name) {
  for (const RouteRecord& route : getPages())
    if (route.name == name) return route;
  return std::nullopt;
}
