#pragma once

#include <QString>
#include <QStringList>

// Starts another program without waiting for it (the updater hand-off).
class IProcessLauncher {
 public:
  virtual ~IProcessLauncher() = default;
  // Starts `program` (an absolute path) with `arguments` in
  // `workingDirectory`, with this process's environment, and does not wait.
  // Answers whether the program started.
  virtual bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory) = 0;
};

namespace Seams {
// The default is the real launcher (QtProcessLauncher).
IProcessLauncher& processLauncher();
IProcessLauncher* setProcessLauncher(IProcessLauncher* instance);
}  // namespace Seams
