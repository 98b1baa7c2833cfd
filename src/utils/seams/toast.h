#pragma once

#include <QString>

// Short transient notice shown over the window.
class IToast {
 public:
  virtual ~IToast() = default;
  virtual void toast(const QString& text) = 0;
};

namespace Seams {
IToast& toast();
// Answers the previously installed instance (nullptr: the default).
IToast* setToast(IToast* instance);
}  // namespace Seams
