#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One financing contract of the records list. Every key is required with its
// type; "enRealCash" takes any value and keeps its text ("null" when
// absent). `isSelected` is the records tab's own flag, never JSON.
struct FinanceRecordModel {
  qint64 id = 0;
  QString businessType;
  QString accountNo;
  QString leverRate;
  QString yearRate;
  QString closeLine;
  QString warnLine;
  QString effectMonth;
  QString takeEffectDate;
  QString expireDate;
  QString status;     // the server's words, coloured by fragment
  QString statusVal;  // the code that drives the action bar
  QString applyDate;
  double enCreditCash = 0;
  QString enRealCash;
  QString enCreditCashCurrency;
  QString enRealCashCurrency;
  QString stopCheckDate;
  QString stopSubmitDate;
  qint64 changeContractButton = 0;
  qint64 stopContractButton = 0;
  qint64 renewalType = 0;  // 3: neither the ratio nor the expiry way may change
  QString renewalTypeStr;

  bool isSelected = false;

  // The status codes.
  static inline const QString kExpire = QStringLiteral("expire");
  static inline const QString kApplyCheck = QStringLiteral("applyCheck");
  static inline const QString kApplyFail = QStringLiteral("applyFail");
  static inline const QString kEffect = QStringLiteral("effect");
  static inline const QString kStopCheck = QStringLiteral("stopCheck");
  static inline const QString kStopSign = QStringLiteral("stopSign");
  static inline const QString kChangeCheck = QStringLiteral("changeCheck");
  static inline const QString kStop = QStringLiteral("stop");
  static constexpr qint64 kRenewalLocked = 3;

  static std::optional<FinanceRecordModel> fromJson(const QJsonObject& json);
  // The 23 keys in the order above, numbers as numbers.
  OrderedJsonMap toJson() const;

  bool operator==(const FinanceRecordModel&) const = default;
};
