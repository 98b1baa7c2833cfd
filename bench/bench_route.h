#pragma once

#include "router/controller_registry.h"

#include <QCoreApplication>
#include <QEvent>

// A route of a benchmark's own: the controllers its pages put while it lives
// belong to it and are closed when it ends, as the route stack does when a
// route leaves. Declare it after the window holding the pages, so that it ends
// first, as in the application (controllers closed, then the page deleted);
// nothing a benchmark builds then feeds on the quotes of the benchmarks after it.
class BenchRoute {
 public:
  BenchRoute() : id_(ControllerRegistry::dialogOwner()), scope_(id_) {}
  ~BenchRoute() {
    ControllerRegistry::closeOwnedBy(id_);
    // The registry deletes what it closes from the event loop, which never
    // runs here: the deletes wait in the thread's queue, and every later
    // sendPostedEvents() of every benchmark after this one walks them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  BenchRoute(const BenchRoute&) = delete;
  BenchRoute& operator=(const BenchRoute&) = delete;

 private:
  int id_;
  ControllerRegistry::OwnerScope scope_;
};
