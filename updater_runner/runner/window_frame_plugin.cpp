#include "runner/window_frame_plugin.h"

#include "kit/window_frame_kit.h"
#include "runner/engine_api.h"

namespace {

// Before the entry point: the application draws its own frame and shows the
// window itself when its first picture is ready.
const bool kitConfigured = [] {
  window_frame_kit::configure(window_frame_kit::kCustomFrame | window_frame_kit::kHiddenAtStart);
  return true;
}();

}  // namespace

void registerWindowFramePlugin(ZorbelEngineRef engine) {
  window_frame_kit::registerWithRegistrar(engineApi().pluginRegistrar(engine, window_frame_kit::kPluginName));
}
