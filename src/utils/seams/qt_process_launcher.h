#pragma once

#include "utils/seams/process_launcher.h"

// Starts programs through QProcess::startDetached, whose answer tells a
// failed start (missing or not executable program).
class QtProcessLauncher final : public IProcessLauncher {
 public:
  bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory) override;
};
