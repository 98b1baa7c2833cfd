#pragma once

#include <QJsonObject>
#include <QString>

// One statement of the statement list: its date, as the server writes it and
// as it goes back to have the statement mailed, and its name (kept, not
// shown). An absent member, or one that is no text, reads as empty.
struct StatementInfo {
  QString date;
  QString name;

  static StatementInfo fromJson(const QJsonObject& json);

  bool operator==(const StatementInfo&) const = default;
};
