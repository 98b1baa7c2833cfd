#pragma once

#include "widgets/overlay/loading_overlay_widget.h"
#include "widgets/overlay/overlay_navigator.h"
#include "widgets/overlay/toast_widget.h"

#include <functional>

class IToast;
class ILoadingOverlay;
class INavigator;

// The toast, the loading overlay and the dialog navigator of one window,
// installed behind the seams for as long as the kit lives (the previous
// instances come back when it goes).
class OverlayKit final {
 public:
  OverlayKit(QWidget* window, std::function<void(const QString&)> replaceRoute = {});
  ~OverlayKit();
  OverlayKit(const OverlayKit&) = delete;
  OverlayKit& operator=(const OverlayKit&) = delete;

  Toast& toast() { return toast_; }
  LoadingOverlay& loading() { return loading_; }

  // The session-end dismissal: the loading overlay when shown, else the
  // notice on top, else the top dialog. Answers whether anything went.
  bool dismissTop();
  // Only the loading overlay; what the REST client uses after each reply.
  void dismissLoadingOnly() { loading_.dismiss(); }

 private:
  Toast toast_;
  LoadingOverlay loading_;
  OverlayNavigator navigator_;
  IToast* previousToast_;
  ILoadingOverlay* previousLoading_;
  INavigator* previousNavigator_;
};
