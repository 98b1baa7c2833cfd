#pragma once

#include "router/route_record.h"

#include <QList>

#include <optional>

// The application's route table, in its fixed order: "/", "/login", "/main",
// "/market", "/optional", "/trade", "/stock", "/mine". Only the first three
// are navigated to by name; the main window builds the others itself.
class QDRouter {
 public:
  static QList<RouteRecord> getPages();
  static std::optional<RouteRecord> find(const QString& name);
};
