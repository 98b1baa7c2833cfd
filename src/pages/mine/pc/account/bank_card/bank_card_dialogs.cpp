/*
 * Fills the table of functions that open the card tab's dialogs. Each call looks up afresh the
 * window to open over, and most entries also read the tab's state through the controller registry,
 * doing nothing when the tab's controller is not registered. Both edit forms get a callback that
 * passes the finished request on to the e-mail code dialog. The entry for viewing a corporate card
 * is given its card and needs no tab state.
 */
#include "customers/customer_config_manager.h"
#include "pages/mine/pc/account/bank_card/bank_card_sources.h"
#include "pages/mine/pc/account/bank_card/card_check/card_check_pages.h"
#include "pages/mine/pc/account/bank_card/card_check/card_check_pop_logic.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_organ_pop_logic.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_organ_pop_page.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_logic.h"
#include "pages/mine/pc/account/bank_card/card_form/my_card_pop_page.h"
#include "pages/mine/pc/account/bank_card/email_code/card_email_dialog.h"
#include "pages/mine/pc/account/bank_card/email_code/email_vef_logic.h"
#include "pages/mine/pc/account/bank_card/email_code/my_email_code_logic.h"
#include "pages/mine/pc/account/bank_card/my_bank_card_logic.h"
#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"

#include <QApplication>
#include <QPointer>

namespace {

// The window of the card tab: a dialog opened from a closing form must not
// become that form's child.
QWidget* cardDialogWindow(const QPointer<QWidget>& anchor) {
  // With the anchor gone, climbs from the active window through dialogs to the first window that
  // is not one. With a code dialog over a form over the main window, that is the main window. A
  // dialog without a parent is returned itself, and null when no window is active.
  if (anchor) return anchor->window();
  QWidget* window = QApplication::activeWindow();
  while (window && dynamic_cast<Dialog*>(window) && window->parentWidget()) window = window->parentWidget()->window();
  return window;
}

// Null while no card tab is registered, so callers must test it. The state belongs to the
// controller; fetch it anew on each use instead of keeping it.
const MyBankCardState* cardTabState() {
  const MyBankCardLogic* tab = ControllerRegistry::find<MyBankCardLogic>();
  return tab ? tab->state() : nullptr;
}

// The account-opening lists loaded at start; empty when none were.
QList<RegisterEnumInfo> selectListOf(bool banks) {
  // True picks the bank list, false the country list. A missing controller and lists that have not
  // been loaded give the same empty result.
  const SplashLogic* splash = ControllerRegistry::find<SplashLogic>();
  if (!splash || !splash->state()->registerEnumListInfo) return {};
  const RegisterEnumListInfo& lists = *splash->state()->registerEnumListInfo;
  return banks ? lists.banktype : lists.countrytype;
}

// Shared by both forms: the personal and the corporate request each convert to the Request type of
// the code dialog's logic.
void openSaveCode(QWidget* window, MyEmailCodeLogic::Request request, bool isModify) {
  Dialog::presentNew<MyEmailCodePage>(window, new MyEmailCodeLogic(std::move(request), isModify));
}

}  // namespace

BankCardDialogs BankCardDialogs::real(QWidget* anchor) {
  // The functions can outlive the tab. A QPointer turns null when the widget is destroyed, and
  // cardDialogWindow then falls back to the active window instead of using a dangling pointer.
  const QPointer<QWidget> tab(anchor);
  const auto window = [tab] { return cardDialogWindow(tab); };
  BankCardDialogs d;
  d.personalForm = [window] {
    const MyBankCardState* cards = cardTabState();
    if (!cards) return;
    // The setting says whether to show the field while the form's logic takes the opposite, hence
    // the negation; personalView does the same.
    const bool hideCardBank = !CustomerConfigManager::customerConfig().showCardBank();
    Dialog::presentNew<MyCardPopPage>(window(),
                                      new MyCardPopLogic(*cards, selectListOf(true), selectListOf(false), hideCardBank,
                                                         [window](const ReqBankCard& request, bool isModify) {
                                                           // window() is called again here, not reused from
                                                           // when the form opened, since the user may have been
                                                           // in the form for a while.
                                                           openSaveCode(window(), request, isModify);
                                                         }));
  };
  d.corporateForm = [window] {
    const MyBankCardState* cards = cardTabState();
    if (!cards) return;
    Dialog::presentNew<MyCardOrganPopPage>(
        window(), new MyCardOrganPopLogic(*cards, [window](const ReqOrganBankCard& request, bool isModify) {
          openSaveCode(window(), request, isModify);
        }));
  };
  d.personalView = [window] {
    const MyBankCardState* cards = cardTabState();
    if (!cards) return;
    const bool hideCardBank = !CustomerConfigManager::customerConfig().showCardBank();
    Dialog::presentNew<CardCheckPopPage>(window(), new CardCheckPopLogic(*cards, selectListOf(false), hideCardBank));
  };
  d.corporateView = [window](const BankListModel& card) { Dialog::presentNew<CardCheckOrganPage>(window(), card); };
  d.deleteCode = [window] {
    const MyBankCardState* cards = cardTabState();
    // The dialog needs the id of the selected card, so without a selection nothing opens.
    if (!cards || !cards->selectCard) return;
    Dialog::presentNew<EmailVefPage>(window(), new EmailVefLogic(cards->selectCard->id, cards->mail));
  };
  return d;
}
