#pragma once

#include "services/bean/finance/configuration_item.h"

#include <QList>
#include <QString>

// The ratio change's choices and the chosen ratio with its lines; empty
// lines show "--".
struct ContractChangeState {
  QList<ConfigurationItem> levelRateList;
  QList<ConfigurationItem> warnLineList;
  QList<ConfigurationItem> closeLineList;
  QString ratioStr;
  QString warnLineStr;
  QString closeLineStr;
};
