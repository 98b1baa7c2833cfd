#pragma once

#include "router/qd_logic.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

// The process-wide registry of page controllers, one per type. A controller
// put while a route's page is being built belongs to that route: when the
// route leaves the stack, the registry closes and deletes it. One put outside
// any route is permanent. GUI thread only.
//
//   auto* logic = ControllerRegistry::put(new SplashLogic(new SplashState));
//   SplashLogic* again = ControllerRegistry::find<SplashLogic>();
class ControllerRegistry {
 public:
  // Takes ownership. A controller of the same type already registered is
  // closed and deleted first. Runs the controller's onInit.
  template <class T>
  static T* put(T* controller) {
    putAs(std::type_index(typeid(T)), controller);
    return controller;
  }

  template <class T>
  static T* find() {
    return static_cast<T*>(findAs(std::type_index(typeid(T))));
  }

  template <class T>
  static bool isRegistered() {
    return findAs(std::type_index(typeid(T))) != nullptr;
  }

  // Closes and deletes every controller that `routeId` owns.
  static void closeOwnedBy(int routeId);
  // Closes and deletes every controller (tests, shutdown).
  static void clear();
  // The registered controllers.
  static int count();
  // The controllers alive: the registered ones and those closed but not
  // deleted yet (their delete waits for the event loop).
  static int liveCount();
  // The class names of the registered controllers, in the order put (tests, diagnostics).
  static QStringList classNames();

  // The route that controllers put now belong to (0: permanent); a page that
  // creates controllers later (when first shown) puts them under the route
  // it was built for.
  static int owner();
  // A fresh owner for controllers that live while a dialog is open (never a
  // route's id); closeOwnedBy(it) removes them when the dialog closes.
  static int dialogOwner();

  // While it lives, controllers put belong to `routeId` (0: permanent).
  class OwnerScope {
   public:
    explicit OwnerScope(int routeId);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

   private:
    int previous_;
  };

 private:
  static void putAs(std::type_index type, QDLogic* controller);
  static QDLogic* findAs(std::type_index type);
  static void closeWhere(const std::function<bool(std::type_index type, int owner)>& pick);
  static void closeAllWhenTheApplicationGoes();
};
