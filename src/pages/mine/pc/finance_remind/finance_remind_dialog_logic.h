#pragma once

#include "router/qd_logic.h"

#include <QString>

#include <functional>

// Controller of the financing expiry reminder: the expiry date and the
// application it concerns, and the request to stop reminding.
class FinanceRemindDialogLogic : public QDLogic {
  Q_OBJECT
 public:
  FinanceRemindDialogLogic(QString expireDate, qint64 applyId)
      : expireDate_(std::move(expireDate)), applyId_(applyId) {}

  const QString& expireDate() const { return expireDate_; }
  qint64 applyId() const { return applyId_; }
  bool isSending() const { return sending_; }

  // "不再提醒": {"id": applyId} with the overlay, once at a time; `done`
  // hears whether the server took it.
  void financeExpireRemind(std::function<void(bool ok)> done);

 Q_SIGNALS:
  void sendingChanged();

 private:
  QString expireDate_;
  qint64 applyId_;
  bool sending_ = false;
};
