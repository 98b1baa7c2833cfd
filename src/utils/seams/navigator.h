#pragma once

#include <QString>

// The window's route stack.
class INavigator {
 public:
  virtual ~INavigator() = default;
  // Closes the topmost overlay route (dialog, sheet) while one is open, at
  // most `max` of them; answers how many were closed.
  virtual int popOverlayRoutes(int max) = 0;
  // Closes the pop-up layer and every open overlay route, top first.
  virtual void closeOverlays() = 0;
  // Removes the current route and shows `route` (a route name such as
  // "/login") in its place.
  virtual void replaceWith(const QString& route) = 0;
};

namespace Seams {
INavigator& navigator();
INavigator* setNavigator(INavigator* instance);
}  // namespace Seams
