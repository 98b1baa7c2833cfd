#pragma once

#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"
#include "widgets/dialog/common_dialog.h"
#include "widgets/dialog/dialog.h"

// Dialogs of these tests often open on a broker's reply, so their waits take
// the round-trip bound; a wait of 0 looks once.

// The most recently opened dialog of type D, once one shows; null when none
// opened within the wait.
template <class D>
D* openDialog(int timeoutMs = BrokerFixture::kRoundTripBoundMs) {
  D* found = nullptr;
  ::waitUntil(
      [&] {
        for (Dialog* dialog : Dialog::openDialogs())
          if (auto* shown = dynamic_cast<D*>(dialog)) found = shown;
        return found != nullptr;
      },
      timeoutMs);
  return found;
}

// The dialog on top, once it is one of type D; null when none came on top
// within the wait.
template <class D>
D* shownDialog(int timeoutMs = BrokerFixture::kRoundTripBoundMs) {
  D* found = nullptr;
  ::waitUntil(
      [&] {
        const QList<Dialog*> open = Dialog::openDialogs();
        found = open.isEmpty() ? nullptr : dynamic_cast<D*>(open.last());
        return found != nullptr;
      },
      timeoutMs);
  return found;
}

// The question before a request of unknown outcome is sent again, once it is
// on top; null when it did not come within the wait.
inline CommonDialog* resendQuestion(int timeoutMs = BrokerFixture::kRoundTripBoundMs) {
  CommonDialog* asked = shownDialog<CommonDialog>(timeoutMs);
  return asked && asked->objectName() == QLatin1String("ResendQuestion") ? asked : nullptr;
}
