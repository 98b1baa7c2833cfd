#pragma once

#include <QList>
#include <QString>

#include "utils/translation/ordered_string_map.h"

// The text tables by locale name, as the lookup sees them: the installed
// customer's Chinese and English tables.
class Messages {
 public:
  struct LocaleTable {
    QString name;                   // "zh_CN", "en_US"
    const OrderedStringMap* table;  // shared, never null
  };

  // The locale whose table answers when no other table holds a key.
  static QString fallbackLocale() { return QStringLiteral("zh_CN"); }

  // {"zh_CN" -> customer Chinese table, "en_US" -> customer English table}.
  // Needs the customer configuration to be installed.
  static QList<LocaleTable> keys();
};
