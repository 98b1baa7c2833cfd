/*
 * Reads and writes one server entry under a single set of key constants, so fromJson and toJson
 * cannot differ in spelling. fromJson goes through all the keys even after a fault and decides
 * only at the end.
 */
#include "services/bean/config/services_config_info.h"

#include "services/bean/common/json_field_reader.h"

namespace {

const QString kCnfName = QStringLiteral("cnf_name");
const QString kSvrName = QStringLiteral("svr_name");
const QString kSvrType = QStringLiteral("svr_type");
const QString kSvrAddr = QStringLiteral("svr_addr");
const QString kSvrPort = QStringLiteral("svr_port");
const QString kSvrUser = QStringLiteral("svr_user");
const QString kSvrPwd = QStringLiteral("svr_pwd");
const QString kRemark = QStringLiteral("remark");

}  // namespace

std::optional<ServicesConfigInfo> ServicesConfigInfo::fromJson(const QJsonObject& json, QString* problem) {
  JsonFieldReader in(json);
  ServicesConfigInfo out;
  QString missing;
  // Stores the text or notes its key. Only the first such key is kept: with "svr_name" and
  // "svr_port" both absent, `missing` stays "svr_name".
  auto text = [&](const QString& key, QString& field) {
    const auto value = in.text(key);
    if (value) {
      field = *value;
    } else if (missing.isEmpty()) {
      missing = key;
    }
  };
  text(kCnfName, out.cnfName);
  text(kSvrName, out.svrName);
  if (const auto type = in.integer(kSvrType)) {
    out.svrType = *type;
  } else if (missing.isEmpty()) {
    missing = kSvrType;
  }
  text(kSvrAddr, out.svrAddr);
  text(kSvrPort, out.svrPort);
  text(kSvrUser, out.svrUser);
  text(kSvrPwd, out.svrPwd);
  text(kRemark, out.remark);
  if (in.ok() && missing.isEmpty()) return out;
  // A failure recorded by the reader supplies the key to report; otherwise it is the first key
  // that gave no value.
  if (problem) *problem = in.ok() ? missing : in.failedKey();
  return std::nullopt;
}

// Includes svr_user and svr_pwd as held, unlike toString, so the result does not belong in console
// output.
OrderedJsonMap ServicesConfigInfo::toJson() const {
  return OrderedJsonMap{{kCnfName, cnfName}, {kSvrName, svrName}, {kSvrType, svrType}, {kSvrAddr, svrAddr},
                        {kSvrPort, svrPort}, {kSvrUser, svrUser}, {kSvrPwd, svrPwd},   {kRemark, remark}};
}

QString ServicesConfigInfo::toString() const {
  return QStringLiteral(
             "ServicesConfigInfo{cnfName: %1, svrName: %2, svrType: %3, svrAddr: %4, svrPort: %5, remark: %6}")
      .arg(cnfName, svrName, QString::number(svrType), svrAddr, svrPort, remark);
}
