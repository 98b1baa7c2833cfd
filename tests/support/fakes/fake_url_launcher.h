#pragma once

#include "utils/seams/url_launcher.h"

#include <QStringList>

// Installed while it lives; records every address in order and answers
// `result` (true by default).
class FakeUrlLauncher final : public IUrlLauncher {
 public:
  FakeUrlLauncher() : previous_(Seams::setUrlLauncher(this)) {}
  ~FakeUrlLauncher() override { Seams::setUrlLauncher(previous_); }
  FakeUrlLauncher(const FakeUrlLauncher&) = delete;
  FakeUrlLauncher& operator=(const FakeUrlLauncher&) = delete;

  bool open(const QString& url) override;

  QStringList opened;
  bool result = true;

 private:
  IUrlLauncher* previous_;
};
