/*
 * Turns the decrypted server list into the client's addresses in three steps: fromJson checks the
 * reply's shape, addressProblem checks that the entries can supply the addresses, and applyTo
 * copies them into ServerAddresses. The last two match entries by cnfName against the same three
 * role constants and read ports through portOf. applyTo reports no errors, so addressProblem has
 * to be asked first. None of the three judges the value of `code`; that is left to the caller.
 */
#include "services/bean/config/resp_services_config.h"

#include "common/server_addresses.h"
#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

#include <QJsonArray>
#include <QStringList>

namespace {

// The order here decides which role addressProblem reports when several are at fault.
const QStringList& roles() {
  static const QStringList names{QLatin1String(RespServicesConfig::kRestRole),
                                 QLatin1String(RespServicesConfig::kTradeRole),
                                 QLatin1String(RespServicesConfig::kQuoteRole)};
  return names;
}

// The port as a decimal number within 1-65535, or nothing.
std::optional<int> portOf(const QString& text) {
  // "8080" gives 8080, while "", "80a", "0" and "65536" give nothing.
  bool ok = false;
  const int port = text.toInt(&ok, 10);
  if (!ok || port < 1 || port > 65535) return std::nullopt;
  return port;
}

QString unreadable(const QString& what) { return QStringLiteral("服务器配置无法读取：") + what; }

}  // namespace

std::optional<RespServicesConfig> RespServicesConfig::fromJson(const QJsonObject& json, QString* problem) {
  auto fail = [problem](const QString& what) -> std::optional<RespServicesConfig> {
    if (problem) *problem = unreadable(what);
    return std::nullopt;
  };
  JsonFieldReader in(json);
  RespServicesConfig out;
  const auto code = in.integer(QStringLiteral("code"));
  if (!code) return fail(QStringLiteral("code"));
  out.code = *code;
  const auto msg = in.text(QStringLiteral("msg"));
  if (!msg) return fail(QStringLiteral("msg"));
  out.msg = *msg;
  const auto entries = in.array(QStringLiteral("data"));
  if (!entries) return fail(QStringLiteral("data"));
  for (const QJsonValue& element : *entries) {
    QString key;
    // `key` names the entry's faulty key and stays empty when the element is no object. Earlier
    // elements were all appended, so the list's size is the failing index: a third entry without
    // its port reports "data[2] svr_port".
    const auto entry = element.isObject() ? ServicesConfigInfo::fromJson(element.toObject(), &key) : std::nullopt;
    if (!entry) return fail(QStringLiteral("data[%1] %2").arg(out.data.size()).arg(key));
    out.data.append(*entry);
  }
  return out;
}

OrderedJsonMap RespServicesConfig::toJson() const {
  return OrderedJsonMap{
      {QStringLiteral("code"), code}, {QStringLiteral("msg"), msg}, {QStringLiteral("data"), jsonList(data)}};
}

std::optional<QString> RespServicesConfig::addressProblem() const {
  for (const QString& role : roles()) {
    bool found = false;
    for (const ServicesConfigInfo& entry : data) {
      if (entry.cnfName != role) continue;
      found = true;
      // Tests each entry of the role, not just the first, because applyTo lets a later duplicate
      // overwrite an earlier one.
      if (!portOf(entry.svrPort)) return QStringLiteral("服务器配置端口无效：%1 %2").arg(role, entry.svrPort);
    }
    if (!found) return QStringLiteral("服务器配置缺少：") + role;
  }
  return std::nullopt;
}

void RespServicesConfig::applyTo(ServerAddresses& addresses) const {
  for (const ServicesConfigInfo& entry : data) {
    if (entry.cnfName == QLatin1String(kRestRole)) {
      addresses.apiBaseUrl = entry.svrAddr + u':' + entry.svrPort + u'/';
    } else if (entry.cnfName == QLatin1String(kTradeRole)) {
      addresses.tradeSocketHost = entry.svrAddr;
      // 0 marks an unreadable port; it cannot occur once addressProblem has returned nothing.
      addresses.tradeSocketPort = portOf(entry.svrPort).value_or(0);
    } else if (entry.cnfName == QLatin1String(kQuoteRole)) {
      addresses.quoteSocketHost = entry.svrAddr;
      addresses.quoteSocketPort = portOf(entry.svrPort).value_or(0);
    }
  }
}

QString RespServicesConfig::toString() const {
  QStringList entries;
  for (const ServicesConfigInfo& entry : data) entries << entry.toString();
  return QStringLiteral("RespServicesConfig{code: %1, msg: %2, data: [%3]}")
      .arg(QString::number(code), msg, entries.join(QStringLiteral(", ")));
}
