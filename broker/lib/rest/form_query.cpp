/*
 * Splits a query at "&" and each item at its first "=", decoding only after the split so that
 * encoded separators stay inside their values.
 */
#include "form_query.h"

#include <QUrl>

namespace {

QString decodeComponent(QString text) {
  // Must precede percent-decoding, or a plus sent as "%2B" would become a space.
  text.replace(u'+', u' ');
  return QUrl::fromPercentEncoding(text.toUtf8());
}

}  // namespace

QList<QPair<QString, QString>> FormQuery::decode(const QString& query) {
  QList<QPair<QString, QString>> pairs;
  if (query.isEmpty()) return pairs;
  for (const QString& item : query.split(u'&')) {
    if (item.isEmpty()) continue;
    const qsizetype eq = item.indexOf(u'=');
    if (eq < 0) {
      pairs.append({decodeComponent(item), QString()});
    } else {
      pairs.append({decodeComponent(item.left(eq)), decodeComponent(item.mid(eq + 1))});
    }
  }
  return pairs;
}
