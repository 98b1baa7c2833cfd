#pragma once

#include "services/bean/funds/statement_info.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// Reply of the statement list query: "code" (a number as its decimal text),
// "data" (an absent list counts as empty; elements that are no objects are
// left out) and "msg".
struct RespStatement {
  QString code;
  QList<StatementInfo> data;
  QString msg;

  static RespStatement fromJson(const QJsonObject& json);
};
