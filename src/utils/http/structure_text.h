#pragma once

#include "utils/common/ordered_json_map.h"
#include "utils/common/ordered_json_value.h"

#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <limits>

// Which entries the console never shows in clear, and the mask that stands in
// for them. Requests also hide "code": every request that sends one carries
// an e-mail verification code, while a reply's "code" is its envelope code.
class ConsoleMask {
 public:
  static const QSet<QString>& requestKeys();
  static const QSet<QString>& replyKeys();
  static QString mask() { return QStringLiteral("******"); }
  // What a masked key's text prints as: a card or account number keeps its
  // last four characters, an e-mail address shows masked, everything else is
  // the mask.
  static QString maskedText(const QString& key, const QString& text);

  // The address with the value of every masked key of its query replaced.
  static QString maskedUrl(const QUrl& url, const QSet<QString>& keys);
};

// Structure text of a map: one entry per line, nested maps and lists
// indented two more spaces per level; values under a masked key, at any
// depth, are replaced by the mask.
class Map2StringEx {
 public:
  static QString mapToStructureString(const OrderedJsonMap& map, const QSet<QString>& masked = {}, int indentation = 2);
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

// Bounds on printed structure text: whatever a server sends, the console
// gets a bounded amount. Levels deeper than `maxDepth` print as "…"; text
// beyond `maxChars` UTF-16 units is cut between characters (never inside a
// surrogate pair or a letter's accents), ending with a note of what was shown.
struct StructureLimits {
  int maxDepth = 32;
  qsizetype maxChars = 64 * 1024;
  static StructureLimits none() { return {std::numeric_limits<int>::max(), std::numeric_limits<qsizetype>::max() - 1}; }
};
// `sourceBytes` (when not negative) is the size of the body the value came
// from, for the note.
QString structureText(const OrderedJsonValue& value, const QSet<QString>& masked, const StructureLimits& limits,
                      qsizetype sourceBytes = -1);
// The same text of a decoded reply, read in place: only the part that is
// printed is walked, however large the reply (a QJsonObject's keys come in
// its sorted order).
QString structureText(const QJsonValue& value, const QSet<QString>& masked, const StructureLimits& limits,
                      qsizetype sourceBytes = -1);
// `text` cut to its whole characters within `maxChars` units, with a note of
// how much was shown.
QString cutText(const QString& text, qsizetype maxChars);

// A scalar as the console writes it: text unchanged, numbers in their
// shortest form, null as "null".
QString scalarText(const OrderedJsonValue& value);
