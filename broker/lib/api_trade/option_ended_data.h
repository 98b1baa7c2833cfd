#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The terminated contracts (status 5) every customer holds: options
// ("otype" 0) and receipts ("otype" 1) on universe securities, their trade
// dates counted back over the last weeks from the broker's today, so that a
// query of the last six days finds some and older ones need a longer range.
// Some lack their final price or settlement amount, as the server's do.
namespace OptionEndedData {

QJsonArray contracts(qint64 otype, const QDate& today);

// The filters of the terminated list: every key as the client sends it.
struct Filter {
  QString status;  // "5"
  qint64 otype = 0;
  QDate startDate;     // inclusive; invalid reads as open
  QDate endDate;       // inclusive; invalid reads as open
  QString name;        // contained in the contract number
  QString codeOrName;  // contained in the underlying's code or name
};
QJsonArray find(const Filter& filter, const QDate& today);

// One terminated contract by id, with its exercise records.
std::optional<QJsonObject> contract(qint64 id, const QDate& today);

}  // namespace OptionEndedData
