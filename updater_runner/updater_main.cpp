// The updater runner's stand-in: reads the download address the client
// handed over and exits. The real updater downloads and installs it.
//
// QD_UPDATER_MARKER names a file where it records what it received (its
// arguments, working folder and the address), for the hand-off tests.

#include "updater_hand_over.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::optional<QString> url = UpdaterHandOver::readUpdateUrl();
  const QString marker = qEnvironmentVariable("QD_UPDATER_MARKER");
  if (!marker.isEmpty() && !UpdaterHandOver::writeMarker(marker, app.arguments().mid(1), url)) return 2;
  if (!url || url->isEmpty()) {
    QTextStream(stderr) << "updater: no download address handed over\n";
    return 1;
  }
  return 0;
}
