#pragma once

#include "router/route_record.h"

#include <QList>

#include <optional>

// The application's route table, in its fixed order. Only "/" exists so far;
// the screens add theirs as they are built.
class QDRouter {
 public:
  static QList<RouteRecord> getPages();
  static std::optional<RouteRecord> find(const QString& name);
};
