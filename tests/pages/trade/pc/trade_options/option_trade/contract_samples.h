/*
 * Builds the JSON contract records and list replies that the option contract tests feed into the
 * recorded queries. A test takes a full record from contract(), changes single keys through
 * with(), and wraps the rows with listReply().
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Contract records as the contract queries answer them, for the list and
// dialog tests: an in-force, exercisable 8080 contract on 00700 unless the
// caller changes it.
namespace ContractSamples {

// Amounts are strings while openPrice and price are numbers. The display code is cut from
// innerCode at the underscore, so "00005_XHKG" gives "00005".
inline QJsonObject contract(qint64 id, const QString& innerCode = QStringLiteral("00700_XHKG")) {
  return QJsonObject{{"id", id},
                     {"contractNo", QStringLiteral("OC%1").arg(id)},
                     {"buySelldirection", "买入"},
                     {"mType", 1},
                     {"principal", "1000000"},
                     {"principalCny", "HKD"},
                     {"canNominalPrincipal", "1250000"},
                     {"canNominalPrice", "8"},
                     {"isCanNominal", 1},
                     {"openPrice", 10},
                     {"price", 9.5},
                     {"innerCode", innerCode},
                     {"commodity", "海港科技"},
                     {"code", innerCode.section(u'_', 0, 0)},
                     {"dueDate", "2027-03-15"},
                     {"canNominalDate", "2026-12-01"},
                     {"structStr", "8080"},
                     {"cny", "HKD"},
                     {"timeLimit", "3M"},
                     {"tradeDate", "2026-09-15"},
                     {"status", 2},
                     {"statusStr", "生效中"},
                     {"ykmoney", "-1234.5"},
                     {"accountCurrency", "HKD"},
                     {"optionStyleStr", "美式"}};
}

// The record comes in by value, so the caller's copy stays as it was and calls can be nested to
// change several keys. An Undefined value removes the key, which stands for a reply without that
// field.
inline QJsonObject with(QJsonObject c, const QString& key, const QJsonValue& value) {
  if (value.isUndefined())
    c.remove(key);
  else
    c.insert(key, value);
  return c;
}

inline QJsonObject listReply(const QJsonArray& rows) {
  return QJsonObject{{"code", "0"}, {"msg", "success"}, {"count", rows.size()}, {"data", rows}};
}

}  // namespace ContractSamples
