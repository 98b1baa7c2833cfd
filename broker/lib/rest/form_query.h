#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A query string decoded the way web servers decode forms: "+" is a space,
// then percent-decoding as UTF-8. Pairs in their order.
class FormQuery {
 public:
  static QList<QPair<QString, QString>> decode(const QString& query);
};
