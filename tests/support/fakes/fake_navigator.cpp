#include "support/fakes/fake_navigator.h"

#include "support/fakes/seam_journal.h"

#include <algorithm>

int FakeNavigator::popOverlayRoutes(int max) {
  const int closed = std::clamp(openOverlays, 0, std::max(0, max));
  openOverlays -= closed;
  calls.append(QString("pop:%1").arg(max));
  SeamJournal::append(QString("navigator:pop:%1").arg(max));
  return closed;
}

void FakeNavigator::replaceWith(const QString& route) {
  openOverlays = 0;
  currentRoute = route;
  calls.append("replace:" + route);
  SeamJournal::append("navigator:replace:" + route);
}
