#pragma once

#include <QObject>
#include <QPointer>

#include <concepts>
#include <utility>

// Base of every page controller kept in the controller registry. `onInit`
// runs once the registry holds the controller; `onClose` runs when its route
// leaves the stack, just before the registry deletes it. Neither may throw.
//
// Late replies: every asynchronous delivery a controller asks for (REST,
// database, bus, timers) names the controller as its context and wraps its
// callback in bound(), so it is dropped once the controller is gone or its
// close has begun (see utils/common/delivery_context.h for the rule).
// Views forward input the same way: they connect with the controller as the
// context, or hand their widgets a forward(), and never call a controller
// that is closing.
class QDLogic : public QObject {
  Q_OBJECT
 public:
  explicit QDLogic(QObject* parent = nullptr) : QObject(parent) {}
  ~QDLogic() override = default;

  virtual void onInit() {}
  virtual void onClose() {}

  // True from the moment the close began.
  bool isClosed() const { return closed_; }

  // `f` as a callback that runs only while this controller exists and is not
  // closing; later calls are dropped.
  // clang-format misreads a lambda with a requires-clause.
  // clang-format off
  template <class F>
  auto bound(F f) {
    // Constrained, so that a signal connection passes only the arguments `f` takes.
    return [self = QPointer<QDLogic>(this), f = std::move(f)](auto&&... args)
               requires std::invocable<const F&, decltype(args)...>
    {
      if (!self || self->isClosed()) return;
      f(std::forward<decltype(args)>(args)...);
    };
  }

  // A view's input forwarded to `logic`: `step(logic, args...)` runs only
  // while the controller exists and is open; nothing when it is null.
  template <class Logic, class F>
  static auto forward(Logic* logic, F step) {
    return [logic = QPointer<Logic>(logic), step = std::move(step)](auto&&... args)
               requires std::invocable<const F&, Logic*, decltype(args)...>
    {
      if (!logic || logic->isClosed()) return;
      step(logic.data(), std::forward<decltype(args)>(args)...);
    };
  }
  // clang-format on

 Q_SIGNALS:
  // The controller asks its views to redraw (the whole view, or the named
  // group when `group` is not empty).
  void updateRequested(const QString& group);

 protected:
  void update(const QString& group = QString()) { Q_EMIT updateRequested(group); }
  // Marks the close as begun, for a close step that may also run outside the
  // registry; later deliveries are dropped from here on.
  void beginClose() { closed_ = true; }

  // Asks through a modal dialog (`ask`, a file dialog say) and hands the
  // answer to `then` only while this controller exists and is open: the
  // dialog turns an event loop of its own, in which a session's end may
  // close and delete the controller that asked.
  template <class Ask, class Then>
  void askModal(Ask ask, Then then) {
    auto go = bound(std::move(then));
    go(ask());
  }

 private:
  friend class ControllerRegistry;
  bool closed_ = false;
};
