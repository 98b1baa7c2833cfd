#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// One entry of the route table: a route name and the builder of its page.
// Every call of the builder makes a new page; the caller owns it.
struct RouteRecord {
  QString name;
  std::function<QWidget*()> builder;
};
