/*
 * Supplies the widget side of the main-window controller: real() fills each function of
 * MainDialogs with code that opens or closes actual windows. The active window is looked up at
 * each call, not when the functions are made.
 */
#include "pages/main/main_dialogs.h"

#include "pages/mine/pc/finance_remind/finance_remind_dialog_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_page.h"
#include "widgets/dialog/dialog.h"
#include "widgets/overlay/loading_cover.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QApplication>

namespace {

bool loadingShows() {
  // A cover that exists but is hidden does not count.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && dynamic_cast<LoadingCover*>(w)) return true;
  return false;
}

int closeShortcutDialogs(int max) {
  // A dialog waiting for its reply (under the loading overlay) or a forced
  // prompt must stay: stop at either and close nothing beneath.
  if (loadingShows()) return 0;
  int closed = 0;
  while (closed < max) {
    const QList<Dialog*> shown = Dialog::openDialogs();
    // The list is read again each round and its last dialog is the next to close. A protected
    // dialog ends the loop, even when dialogs below it could be closed.
    if (shown.isEmpty() || !shown.last()->dismissibleByShortcut()) break;
    shown.last()->close();
    ++closed;
  }
  return closed;
}

}  // namespace

MainDialogs MainDialogs::real() {
  MainDialogs d;
  d.openSetting = [] { SettingDialog::open(QApplication::activeWindow()); };
  d.openQuickTrade = [] {
    auto* dialog = new QuickTradeStockPage(QApplication::activeWindow());
    // The dialog has no other owner here that frees it on closing, so without this each opening
    // would leave one behind.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->present();
  };
  d.openFinanceRemind = [](const QString& expireDate, qint64 applyId) {
    auto* dialog = new FinanceRemindDialogPage(expireDate, applyId, QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->present();
  };
  d.closeTopDialogs = closeShortcutDialogs;
  d.dismissPopup = [] { PopToastManager::instance().dismiss(); };
  return d;
}
