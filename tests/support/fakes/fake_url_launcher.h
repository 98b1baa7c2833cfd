#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/url_launcher.h"

#include <QStringList>

// Installed while it lives; records every address in order and answers
// `result` (true by default).
class FakeUrlLauncher final : public InstalledFake<IUrlLauncher, &Seams::setUrlLauncher> {
 public:
  bool open(const QString& url) override;

  QStringList opened;
  bool result = true;
};
