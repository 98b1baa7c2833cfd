#pragma once

#include "utils/common/ordered_json_map.h"
#include "utils/common/ordered_json_value.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

// Which entries the console never shows in clear, and the mask that stands in
// for them. Requests also hide "code": every request that sends one carries
// an e-mail verification code, while a reply's "code" is its envelope code.
class ConsoleMask {
 public:
  static const QSet<QString>& requestKeys();
  static const QSet<QString>& replyKeys();
  static QString mask() { return QStringLiteral("******"); }

  // The address with the value of every masked key of its query replaced.
  static QString maskedUrl(const QUrl& url, const QSet<QString>& keys);
};

// Structure text of a map: one entry per line, nested maps and lists
// indented two more spaces per level; values under a masked key, at any
// depth, are replaced by the mask.
class Map2StringEx {
 public:
  static QString mapToStructureString(const OrderedJsonMap& map, const QSet<QString>& masked = {},
                                      int indentation = 2);
};

// Structure text of a list: scalars and maps in double quotes (a map as its
// structure text), nested lists as their own structure.
class List2StringEx {
 public:
  static QString listToStructureString(const QList<OrderedJsonValue>& list, const QSet<QString>& masked = {},
                                       int indentation = 2);
};

// The structure text of any value: a map's or a list's structure, a scalar's
// text.
QString structureText(const OrderedJsonValue& value, const QSet<QString>& masked = {});

// A scalar as the console writes it: text unchanged, numbers in their
// shortest form, null as "null".
QString scalarText(const OrderedJsonValue& value);
