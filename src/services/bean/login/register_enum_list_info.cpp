/*
 * Parses the reply that holds the account-opening select lists, keeping two of them.
 */
#include "services/bean/login/register_enum_list_info.h"

#include "services/bean/common/json_field_reader.h"

const QStringList& RegisterEnumListInfo::memberNames() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const QStringList names = {
      QStringLiteral("assetsources"), QStringLiteral("assettype"),      QStringLiteral("netasset"),
      QStringLiteral("annualincome"), QStringLiteral("jobtype"),        QStringLiteral("companytype"),
      QStringLiteral("position"),     QStringLiteral("accounttype"),    QStringLiteral("banktype"),
      QStringLiteral("countrytype"),  QStringLiteral("appcountrytype"), QStringLiteral("industry"),
      QStringLiteral("taxCountries"),
  };
  return names;
}

std::optional<RegisterEnumListInfo> RegisterEnumListInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  RegisterEnumListInfo out;
  for (const QString& name : memberNames()) {
    // Every named list is parsed, kept or not, so a malformed "jobtype" also rejects the reply.
    QList<RegisterEnumInfo> entries = in.list<RegisterEnumInfo>(name);
    // The names are distinct, so entries is moved from at most once per pass.
    if (name == QLatin1String("banktype")) out.banktype = std::move(entries);
    if (name == QLatin1String("countrytype")) out.countrytype = std::move(entries);
  }
  if (!in.ok()) return std::nullopt;
  return out;
}
