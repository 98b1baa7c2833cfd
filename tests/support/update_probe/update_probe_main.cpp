// A native probe in place of the Windows updater for the client's hand-off
// tests: it reads the download address the client handed over and exits.
//
// QD_UPDATER_MARKER names a file where it records what it received (its
// arguments, working folder and the address).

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
