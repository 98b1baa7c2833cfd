#pragma once

#include "utils/seams/url_launcher.h"

// The desktop's URL handler; the shell installs it at start-up.
class QtUrlLauncher final : public IUrlLauncher {
 public:
  bool open(const QString& url) override;
};
