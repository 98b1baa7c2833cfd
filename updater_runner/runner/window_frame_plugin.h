#pragma once

#include "engine/zorbel_engine.h"

// Registers the window-frame kit with the engine under the kit's plugin name.
void registerWindowFramePlugin(ZorbelEngineRef engine);
