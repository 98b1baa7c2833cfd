#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

// The notice requests in the order the client sent them, read from the
// lines of its REST console: "query start size state" or "update ids state".
// The broker's own record follows arrival, which two connections may swap.
inline QStringList noticeRequestsSent(const QStringList& consoleLines) {
  static const QRegularExpression entry(QStringLiteral("^\\s*\"(\\w+)\" : \"([^\"]*)\",?$"));
  QStringList out;
  QString path;
  QHash<QString, QString> body;
  bool inRequest = false;
  bool inBody = false;
  for (qsizetype i = 0; i < consoleLines.size(); ++i) {
    const QString& line = consoleLines.at(i);
    if (line.contains(QStringLiteral("= REQUEST ="))) {
      inRequest = true;
      inBody = false;
      path.clear();
      body.clear();
    } else if (line.contains(QStringLiteral("= RESPONSE ="))) {
      inRequest = false;
    } else if (inRequest && line == QStringLiteral("- URL:") && i + 1 < consoleLines.size()) {
      path = consoleLines.at(i + 1);
    } else if (inRequest && line == QStringLiteral("- BODY:")) {
      inBody = true;
    } else if (inBody && line == QStringLiteral("}")) {
      if (path.endsWith(QStringLiteral("sysnotice/query")))
        out << QStringLiteral("query %1 %2 %3").arg(body.value("start"), body.value("size"), body.value("state"));
      else if (path.endsWith(QStringLiteral("sysnotice/update")))
        out << QStringLiteral("update %1 %2").arg(body.value("id"), body.value("state"));
      inRequest = inBody = false;
    } else if (inBody) {
      const QRegularExpressionMatch m = entry.match(line);
      if (m.hasMatch()) body.insert(m.captured(1), m.captured(2));
    }
  }
  return out;
}
