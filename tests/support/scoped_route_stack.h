#pragma once

#include "router/route_stack.h"

#include <optional>

// A route stack of the test's own, installed as the process's from
// `install()` until `end()`, which puts the one before back and removes every
// route. Removing a route deletes its page later and closes its controllers:
// done in the fixture's tear-down, before its drain, those deletes run there,
// where a stack left to the fixture's destructor had them run in whatever
// test came next.
class ScopedRouteStack {
 public:
  ScopedRouteStack() = default;
  ScopedRouteStack(const ScopedRouteStack&) = delete;
  ScopedRouteStack& operator=(const ScopedRouteStack&) = delete;
  ~ScopedRouteStack() { end(); }

  void install() {
    stack_.emplace();
    previous_ = RouteStack::install(&*stack_);
  }
  void end() {
    if (!stack_) return;
    RouteStack::install(previous_);
    stack_.reset();
  }

  RouteStack* operator->() { return &*stack_; }
  RouteStack& operator*() { return *stack_; }

 private:
  std::optional<RouteStack> stack_;
  RouteStack* previous_ = nullptr;
};
