/*
 * Reads one statement row without checking ok(), so a bad date does not discard the name, nor the
 * reverse.
 */
#include "services/bean/funds/statement_info.h"

#include "services/bean/common/json_field_reader.h"

StatementInfo StatementInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  StatementInfo info;
  info.date = in.text(QStringLiteral("date"), QString());
  info.name = in.text(QStringLiteral("name"), QString());
  return info;
}
