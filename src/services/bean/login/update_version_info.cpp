/*
 * Reads the version answer into plain members and writes them back. Absence is not kept: a member
 * missing from the input takes its default, and toJson then writes that default.
 */
#include "services/bean/login/update_version_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<UpdateVersionInfo> UpdateVersionInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  UpdateVersionInfo out;
  // The fallback is the value already in the fresh object, so the defaults live in the struct
  // alone. A wrong type gets it too, but the reader has noted the failure and ok rejects the
  // record.
  out.hasNewVersion = in.text(QStringLiteral("hasNewVersion")).value_or(out.hasNewVersion);
  out.forceUpdate = in.text(QStringLiteral("forceUpdate")).value_or(out.forceUpdate);
  out.versionName = in.text(QStringLiteral("versionName")).value_or(out.versionName);
  out.versionNo = in.integer(QStringLiteral("versionNo")).value_or(out.versionNo);
  out.url = in.text(QStringLiteral("url")).value_or(out.url);
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap UpdateVersionInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("hasNewVersion"), hasNewVersion);
  out.insert(QStringLiteral("forceUpdate"), forceUpdate);
  out.insert(QStringLiteral("versionName"), versionName);
  out.insert(QStringLiteral("versionNo"), versionNo);
  out.insert(QStringLiteral("url"), url);
  return out;
}
