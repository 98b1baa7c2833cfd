#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The figures and letter data of an early termination. "currentMoney" and
// "drawTotal" are required numbers; "penaltyInterest" keeps any value as its
// text ("null" when absent); "realName" and "stopDate" are texts, absent or
// null reading as empty; "stopApplyId" must be an integer when present and
// is not kept. Only read, never written.
struct FinanceStopBookModel {
  double currentMoney = 0;
  QString penaltyInterest;
  double drawTotal = 0;
  QString realName;
  QString stopDate;

  static std::optional<FinanceStopBookModel> fromJson(const QJsonObject& json);

  bool operator==(const FinanceStopBookModel&) const = default;
};
