/*
 * Connects the records controller to the real dialogs. Each opener unpacks its model into the
 * constructor arguments of one dialog and presents it, passing on any callback. The controller
 * calls these functions without knowing the dialog classes.
 */
#include "pages/mine/pc/finance/finance_record_openers.h"

#include "pages/mine/pc/finance/contract_change_page.h"
#include "pages/mine/pc/finance/finance_ahead_over_page.h"
#include "pages/mine/pc/finance/finance_expire_way_page.h"
#include "pages/mine/pc/finance/finance_over_apply.h"
#include "pages/mine/pc/finance/finance_over_confirm.h"
#include "utils/common/qd_utils.h"

#include <QApplication>

FinanceRecordOpeners FinanceRecordOpeners::real() {
  FinanceRecordOpeners o;
  o.stopApply = [](const FinanceStopBookModel& f, std::function<void(FinanceDone)> submit) {
    // The active window is looked up when the opener runs, not when real() is called, so the
    // dialog goes over the window in use at that moment.
    Dialog::presentNew<FinanceOverApply>(QApplication::activeWindow(), std::move(submit), f.currentMoney,
                                         f.penaltyInterest, f.drawTotal);
  };
  o.letter = [](const FinanceStopBookModel& b, bool closeOnTapOutside) {
    Dialog::presentNew<FinanceOverConfirm>(QApplication::activeWindow(), b.realName, b.stopDate, b.currentMoney,
                                           b.penaltyInterest, b.drawTotal, closeOnTapOutside);
  };
  o.signing = [](qint64 applyId) { Dialog::presentNew<FinanceAheadOverPage>(QApplication::activeWindow(), applyId); };
  o.ratioChange = [](const FinanceRecordModel& record) {
    Dialog::presentNew<ContractChangePage>(QApplication::activeWindow(), record);
  };
  o.expireWay = [](const FinanceRecordModel& record, std::function<void(int)> accepted) {
    // The callback comes before the record here, the reverse of the opener's own parameters.
    Dialog::presentNew<FinanceExpireWayPage>(QApplication::activeWindow(), std::move(accepted), record);
  };
  o.isFrozen = QDUtils::isFrozen;
  return o;
}
