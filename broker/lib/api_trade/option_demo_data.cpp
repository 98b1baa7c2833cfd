#include "api_trade/option_demo_data.h"

#include "universe/security_master.h"

#include <QString>

namespace {

// The underlying of every demo contract, enquiry and option order.
const UniverseRecord& underlying() { return *SecurityMaster::instance().byInnerCode(QStringLiteral("00700_XHKG")); }

QJsonObject exercise(qint64 id) {
  return QJsonObject{{"id", id},
                     {"exerciseStyle", "限价"},
                     {"exerciseDate", "2026-12-10"},
                     {"nominalPrincipal", "100000"},
                     {"exercisePrice", "372.00"},
                     {"exerciseClearSum", "1250.00"}};
}

QJsonObject contractRecord(qint64 id, qint64 otype, bool ended) {
  return QJsonObject{{"id", id},
                     {"contractNo", QStringLiteral("OC%1").arg(id)},
                     {"buySelldirection", "买入"},
                     {"commodity", underlying().name},
                     {"code", underlying().code},
                     {"innerCode", underlying().innerCode},
                     {"optionStyleStr", "美式"},
                     {"mType", otype == 0 ? "期权" : "收益凭证"},
                     {"timeLimit", "3M"},
                     {"structStr", "看涨100%"},
                     {"accountCurrency", "HKD"},
                     {"principal", "1000000"},
                     {"principalCny", "920000"},
                     {"canNominalPrincipal", "800000"},
                     {"openPrice", "360.00"},
                     {"cny", "HKD"},
                     {"canNominalPrice", "368.40"},
                     {"price", "360.00"},
                     {"optionRate", "6.5%"},
                     {"optionFee", "65000"},
                     {"tradeDate", "2026-10-14"},
                     {"canNominalDate", "2026-12-14"},
                     {"stopDate", ended ? "2026-11-30" : ""},
                     {"dueDate", "2027-01-14"},
                     {"status", ended ? 5 : 1},
                     {"statusStr", ended ? "已终止" : "持仓中"},
                     {"lastPrice", "368.40"},
                     {"settleMoney", ended ? "8400" : "0"},
                     {"otype", otype},
                     {"checkOptionexerciseList", QJsonObject{{"id", 0}}},
                     {"optionexerciseList", QJsonArray{exercise(5101)}}};
}

QJsonObject orderRecord(qint64 id, const char* orderType, const char* status, const char* statusStr) {
  return QJsonObject{{"id", id},
                     {"orderNo", QStringLiteral("UO%1").arg(id)},
                     {"commodity", underlying().name},
                     {"code", underlying().code},
                     {"innerCode", underlying().innerCode},
                     {"orderType", orderType},
                     {"orderTypeStr", QString(orderType) == "1" ? "建仓" : "行权"},
                     {"priceType", "1"},
                     {"orderPrice", "365.00"},
                     {"principal", "1000000"},
                     {"orderTime", "09:45-15:55"},
                     {"frozenFee", "5000.0"},
                     {"cny", "HKD"},
                     {"status", status},
                     {"statusStr", statusStr},
                     {"createTime", "2026-12-14 09:41:00"}};
}

}  // namespace

namespace OptionDemoData {

QJsonArray contracts(qint64 otype, bool ended) {
  const qint64 base = otype == 0 ? 9100 : 9200;
  if (ended) return QJsonArray{contractRecord(base + 50, otype, true)};
  return QJsonArray{contractRecord(base + 1, otype, false), contractRecord(base + 2, otype, false)};
}

QJsonValue contract(const QString& id) {
  for (qint64 otype : {0, 1}) {
    for (bool ended : {false, true}) {
      for (const QJsonValue& c : contracts(otype, ended)) {
        if (QString::number(c[QStringLiteral("id")].toInteger()) == id) return c;
      }
    }
  }
  return QJsonValue::Null;
}

QJsonArray orders() { return QJsonArray{orderRecord(4001, "1", "1", "待成交"), orderRecord(4002, "2", "3", "已成交")}; }

QJsonValue order(const QString& id) {
  for (const QJsonValue& o : orders()) {
    if (QString::number(o[QStringLiteral("id")].toInteger()) == id) return o;
  }
  return QJsonValue::Null;
}

}  // namespace OptionDemoData
