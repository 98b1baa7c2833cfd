/*
 * Each seam setter hands back the instance it replaces, and the destructor puts those back. Kits
 * whose lives overlap must therefore go in reverse order of creation.
 */
#include "widgets/overlay/overlay_kit.h"

#include "utils/seams/seams.h"
#include "widgets/dialog/dialog.h"

OverlayKit::OverlayKit(QWidget* window, std::function<void(const QString&)> replaceRoute)
    : toast_(window),
      loading_(window),
      navigator_(std::move(replaceRoute)),
      previousToast_(Seams::setToast(&toast_)),
      previousLoading_(Seams::setLoadingOverlay(&loading_)),
      previousNavigator_(Seams::setNavigator(&navigator_)) {}

OverlayKit::~OverlayKit() {
  Seams::setToast(previousToast_);
  Seams::setLoadingOverlay(previousLoading_);
  Seams::setNavigator(previousNavigator_);
}

bool OverlayKit::dismissTop() {
  if (loading_.isShowing()) {
    loading_.dismiss();
    return true;
  }
  // Only the passing notice counts here; held ones stay, and the top dialog is tried next.
  if (toast_.dismiss()) return true;
  return navigator_.popOverlayRoutes(1) > 0;
}
