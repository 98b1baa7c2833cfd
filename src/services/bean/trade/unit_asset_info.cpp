/*
 * Maps one unit's cash record between JSON and a struct, driven by a table that pairs each
 * amount's key with a pointer to its member. Reading and writing loop over the same table, so the
 * two cannot disagree on a key. The three leading keys are no amounts and are handled by hand on
 * both sides.
 */
#include "services/bean/trade/unit_asset_info.h"

#include "services/bean/common/json_field_reader.h"

#include <array>
#include <utility>

namespace {

using Amount = double UnitAssetInfo::*;

// The amounts in the order they are written, after the three leading keys.
const std::array<std::pair<const char*, Amount>, 20>& amounts() {
  // An amount added to the struct needs a row here, or it is neither read nor written and stays 0.
  // The array size must grow with the rows: a spare slot would hold a null key and a null member
  // pointer.
  static const std::array<std::pair<const char*, Amount>, 20> table{{
      {"currentCash", &UnitAssetInfo::currentCash},
      {"wccash", &UnitAssetInfo::wccash},
      {"fycash", &UnitAssetInfo::fycash},
      {"netIncome", &UnitAssetInfo::netIncome},
      {"totalValue", &UnitAssetInfo::totalValue},
      {"totalValuecy", &UnitAssetInfo::totalValuecy},
      {"riskRate", &UnitAssetInfo::riskRate},
      {"totalyk", &UnitAssetInfo::totalyk},
      {"holdyk", &UnitAssetInfo::holdyk},
      {"todayyk", &UnitAssetInfo::todayyk},
      {"realcash", &UnitAssetInfo::realcash},
      {"lastdaycash", &UnitAssetInfo::lastdaycash},
      {"todayDeposit", &UnitAssetInfo::todayDeposit},
      {"todayWithdrawal", &UnitAssetInfo::todayWithdrawal},
      {"wtbzj", &UnitAssetInfo::wtbzj},
      {"frozencash", &UnitAssetInfo::frozencash},
      {"levelnum", &UnitAssetInfo::levelnum},
      {"lastdayFrozenCash", &UnitAssetInfo::lastdayFrozenCash},
      {"totalTransfercash", &UnitAssetInfo::totalTransfercash},
      {"transfercash", &UnitAssetInfo::transfercash},
  }};
  return table;
}

}  // namespace

std::optional<UnitAssetInfo> UnitAssetInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  const auto unitid = in.integer(QStringLiteral("unitid"));
  const auto accountno = in.text(QStringLiteral("accountno"));
  const auto currency = in.text(QStringLiteral("currency"));
  // Checked before the values are taken out of the optionals below.
  if (!unitid || !accountno || !currency) return std::nullopt;
  UnitAssetInfo out;
  out.unitid = *unitid;
  out.accountno = *accountno;
  out.currency = *currency;
  for (const auto& [key, member] : amounts()) {
    const QJsonValue value = json.value(QLatin1String(key));
    // A missing key gives an undefined value, which is no double either, so this one test rejects
    // missing, null and text amounts; an integer such as 5 passes and reads 5.0.
    if (!value.isDouble()) return std::nullopt;
    out.*member = value.toDouble();
  }
  return out;
}

// The zeros come from the member initialisers, so an amount declared without one would hold no
// defined value here.
UnitAssetInfo UnitAssetInfo::fromEmpty(const QString& currency) {
  UnitAssetInfo out;
  out.currency = currency;
  return out;
}

OrderedJsonMap UnitAssetInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("unitid"), unitid);
  out.insert(QStringLiteral("accountno"), accountno);
  out.insert(QStringLiteral("currency"), currency);
  // The table's row order is the order of the keys written.
  for (const auto& [key, member] : amounts()) out.insert(QLatin1String(key), this->*member);
  return out;
}
