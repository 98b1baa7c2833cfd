#pragma once

#include "services/bean/finance/configuration_item.h"
#include "services/bean/finance/finance_record_model.h"

#include <QList>
#include <QString>

// The application panel: the user's choices with the lines of the chosen
// ratio, the configured lists, and the contract shown read-only (applyId
// 1 or more) with the query's records.
struct FinanceApplyState {
  QString periodStr;
  QString periodId;
  QString ratioStr;
  QString ratioId;
  QString warnLineStr;
  QString closeLineStr;
  QList<ConfigurationItem> effectMonthList;
  QList<ConfigurationItem> levelRateList;
  QList<ConfigurationItem> warnLineList;
  QList<ConfigurationItem> closeLineList;
  qint64 applyId = 0;
  QList<FinanceRecordModel> modelList;

  bool readOnly() const { return applyId >= 1; }
};
