#include "utils/seams/qt_process_launcher.h"

#include <QProcess>

bool QtProcessLauncher::startDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingDirectory) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workingDirectory);
  // No input and no output: the started program is on its own.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}
