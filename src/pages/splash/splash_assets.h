#pragma once

// The resources shipped for the start-up (":/assets/cache" and the splash
// picture) live in a static library; they must be registered once before use.
class SplashAssets {
 public:
  static void ensureRegistered();
};
