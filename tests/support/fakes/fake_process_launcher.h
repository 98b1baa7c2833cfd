#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/process_launcher.h"

#include <QList>
#include <QStringList>

// Installed while it lives; records every start in order and answers
// `result` (true by default) without starting anything.
class FakeProcessLauncher final : public InstalledFake<IProcessLauncher, &Seams::setProcessLauncher> {
 public:
  struct Start {
    QString program;
    QStringList arguments;
    QString workingDirectory;
  };

  bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory) override;

  QList<Start> starts;
  bool result = true;
};
