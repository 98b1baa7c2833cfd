#pragma once

// The modal loading indicator. `dismiss` removes only the loading indicator:
// it never closes a dialog or another overlay, and does nothing when no
// indicator shows.
class ILoadingOverlay {
 public:
  virtual ~ILoadingOverlay() = default;
  virtual void show() = 0;
  virtual void dismiss() = 0;
};

namespace Seams {
ILoadingOverlay& loadingOverlay();
ILoadingOverlay* setLoadingOverlay(ILoadingOverlay* instance);
}  // namespace Seams
