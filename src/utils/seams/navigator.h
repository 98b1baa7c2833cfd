#pragma once

#include <QString>

// The window's route stack.
class INavigator {
 public:
  virtual ~INavigator() = default;
  // Closes the topmost overlay route (dialog, sheet) while one is open, at
  // most `max` of them; answers how many were closed.
  virtual int popOverlayRoutes(int max) = 0;
  // Closes whatever is open over the page (file dialogs, the pop-up layer,
  // every overlay route, top first), then removes the current route and
  // shows `route` (a route name such as "/login") in its place: nothing of
  // a page outlives it on screen.
  virtual void replaceWith(const QString& route) = 0;
};

namespace Seams {
INavigator& navigator();
INavigator* setNavigator(INavigator* instance);
}  // namespace Seams
