/*
 * Parses the statement list reply leniently: there is no ok() check, so a reply object is returned
 * for whatever JSON comes in.
 */
#include "services/bean/funds/resp_statement.h"

#include "services/bean/common/json_field_reader.h"

#include <QJsonArray>

RespStatement RespStatement::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RespStatement reply;
  reply.code = in.code(QStringLiteral("code")).value_or(QString());
  reply.msg = in.text(QStringLiteral("msg"), QString());
  const QJsonArray rows = in.array(QStringLiteral("data")).value_or(QJsonArray());
  // Upper bound only, since rows that are no objects are skipped below.
  reply.data.reserve(rows.size());
  for (const QJsonValue& row : rows)
    if (row.isObject()) reply.data.append(StatementInfo::fromJson(row.toObject()));
  return reply;
}
