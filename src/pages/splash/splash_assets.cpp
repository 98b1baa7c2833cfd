#include "pages/splash/splash_assets.h"

#include <QtGlobal>

// Outside any namespace: the macro declares the resource's init function.
static void registerStartupAssets() { Q_INIT_RESOURCE(startup_assets); }

void SplashAssets::ensureRegistered() {
  static const bool once = (registerStartupAssets(), true);
  Q_UNUSED(once);
}
