#pragma once

#include "router/qd_logic.h"

#include <QString>

// Controller of the financing expiry reminder: the expiry date and the
// application it concerns.
class FinanceRemindDialogLogic : public QDLogic {
  Q_OBJECT
 public:
  FinanceRemindDialogLogic(QString expireDate, qint64 applyId)
      : expireDate_(std::move(expireDate)), applyId_(applyId) {}

  const QString& expireDate() const { return expireDate_; }
  qint64 applyId() const { return applyId_; }

 private:
  QString expireDate_;
  qint64 applyId_;
};
