#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The diagnostic log file of the run: <application support>/<log file name
// of the customer configuration>, UTF-8, one entry per line, no time stamp.
//
// Appends and the delete run on one background worker, strictly in call
// order: lines appear in the order of the calls, two appends never
// interleave, and a line written after `deleteFile` is never deleted. A
// failed append loses only its own line.
//
// Only what the start-up, configuration fetch, rate and dictionary loads,
// and the REST client's labels and paths need goes here: never parameters,
// tokens, passwords or keys.
class FileHelpers {
 public:
  static void writeFile(const QString& text);
  // As writeFile; `done(ok)` runs on `context`'s thread once the line is
  // written (dropped if the context is gone).
  static void writeFile(const QString& text, QObject* context, std::function<void(bool)> done);
  static void deleteFile();

  // Resolved again on every call (the directory may change under tests).
  static QString logFilePath();
  // Puts the log in `folder` instead of the application-support directory
  // (tests run in parallel processes); empty restores the default.
  static void setLogFolder(const QString& folder);

  // Blocks until every queued append and delete has run; for tests, and for
  // the shell at exit so that the last lines reach the file.
  static bool waitForPending(int timeoutMs = 5000);
};
