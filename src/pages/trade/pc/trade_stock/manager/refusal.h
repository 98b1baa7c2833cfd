#pragma once

#include <QString>
#include <QStringList>

// Why an order check or a step said no: a key of the text tables and its
// fill values (plain decimal integers). A few messages are shown as they are,
// without the tables.
struct Refusal {
  QString key;
  QStringList args;
  bool translated = true;

  // The text the user sees in the current language.
  QString text() const;

  bool operator==(const Refusal&) const = default;
};
