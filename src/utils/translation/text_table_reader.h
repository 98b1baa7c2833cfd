#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "utils/translation/ordered_string_map.h"

// Reads a text table file: a JSON array of entries in display order, each
// either ["key"] (the text is the key itself) or ["key", "text"].
class TextTableReader {
 public:
  // Nothing (and a reason in *error) for malformed data or a repeated key.
  static std::optional<OrderedStringMap> parse(const QByteArray& json, QString* error = nullptr);
  // Reads an embedded table; logs and gives an empty table when it is unreadable.
  static OrderedStringMap load(const QString& path);
};
