/*
 * Turns a contract's status code and the one-day flag into labels and enabled flags for the
 * records tab's three contract buttons.
 */
#include "pages/mine/pc/finance/finance_action_bar.h"

#include "services/bean/finance/finance_record_model.h"

FinanceActionBar FinanceActionBar::of(const QString& status, bool rule) {
  using R = FinanceRecordModel;
  FinanceActionBar bar;
  if (status == R::kStop) {
    bar.kind = Kind::kLetter;
    return bar;
  }
  const QString terminate = QStringLiteral("融资提前终止");
  const QString sign = QStringLiteral("签署协议");
  bar.kind = Kind::kButtons;
  if (status == R::kEffect) {
    bar.firstLabel = terminate;
    bar.firstEnabled = rule;
    bar.ratioEnabled = true;
    bar.expireEnabled = rule;
  } else if (status == R::kStopCheck) {
    // `firstEnabled` keeps its default of false here, so the signing label comes with a disabled
    // button.
    bar.firstLabel = sign;
    bar.expireEnabled = rule;
  } else if (status == R::kStopSign) {
    bar.firstLabel = sign;
    bar.firstEnabled = true;
    bar.expireEnabled = rule;
  } else if (status == R::kChangeCheck) {
    bar.firstLabel = terminate;
  } else {
    // `kind` was already set to kButtons above, so a fresh bar is needed to get back to kNote.
    return FinanceActionBar{};
  }
  return bar;
}

bool FinanceActionBar::needsTradeDate(const QString& status) {
  return status == FinanceRecordModel::kStopCheck || status == FinanceRecordModel::kStopSign ||
         status == FinanceRecordModel::kEffect;
}
