#pragma once

#include "main_window_fixture.h"

#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/main_state.h"
#include "pages/trade/pc/trade_page.h"
#include "support/event_loop_wait.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "widgets/dialog/dialog.h"

#include <QLatin1String>

// The option flows' start: the real main window after a real sign-in, on its
// trade page. A dialog a test leaves open is closed before the window goes.
class OptionFlowFixture : public MainWindowFixture {
 protected:
  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();
    MainWindowFixture::TearDown();
  }

  // Signed in, the trade page shown and built; null when it was not.
  TradePage* openTrade() {
    openSignedIn();
    if (HasFatalFailure()) return nullptr;
    main->switchTap(MainState::kTrade);
    auto* trade = qobject_cast<TradePage*>(page->page(MainState::kTrade));
    if (trade && waitUntil([&] { return trade->isBuilt() && trade->listPages(); })) return trade;
    ADD_FAILURE() << "the trade page was not built";
    return nullptr;
  }

  qint64 uid() { return SharedPrefs::getInt(QLatin1String(PrefKeys::kUserId), 0); }
};
