#pragma once

#include "services/bean/finance/finance_record_model.h"
#include "services/bean/finance/finance_stop_book_model.h"

#include <QObject>

#include <functional>

// The end of a request a dialog asked for: true after a success (the dialog
// closes), false after a failure (it stays for another try).
using FinanceDone = std::function<void(bool ok)>;

// What the records tab's actions open, kept behind functions so that its
// controller holds no widget code. `real()` builds the dialogs over the
// active window; an empty entry opens nothing.
struct FinanceRecordOpeners {
  // The termination application with its figures; its confirm runs `submit`.
  std::function<void(const FinanceStopBookModel& figures, std::function<void(FinanceDone)> submit)> stopApply;
  // The confirmation letter; `closeOnTapOutside` from the records.
  std::function<void(const FinanceStopBookModel& book, bool closeOnTapOutside)> letter;
  // The signing of the termination letter of contract `applyId`.
  std::function<void(qint64 applyId)> signing;
  std::function<void(const FinanceRecordModel& record)> ratioChange;
  // The expiry choice; `accepted` gets the way the server accepted.
  std::function<void(const FinanceRecordModel& record, std::function<void(int way)> accepted)> expireWay;
  // Whether the stored user is frozen, answered while `context` lives.
  std::function<void(QObject* context, std::function<void(bool frozen)>)> isFrozen;

  static FinanceRecordOpeners real();
};
