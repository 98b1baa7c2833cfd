#pragma once

#include <QString>

// What the records tab's action bar shows for the selected contract's status
// code and the one-day rule R. Computed from those two only.
struct FinanceActionBar {
  enum class Kind {
    kNote,     // nothing selected or a status without actions: the note and the refresh icon
    kButtons,  // the refresh icon and the three contract buttons
    kLetter,   // "stop": the refresh icon and "查看确认书"
  };

  Kind kind = Kind::kNote;
  QString firstLabel;  // text key: "融资提前终止" or "签署协议"
  bool firstEnabled = false;
  bool ratioEnabled = false;
  bool expireEnabled = false;

  static FinanceActionBar of(const QString& status, bool rule);
  // Whether a status asks the last trading date when selected.
  static bool needsTradeDate(const QString& status);

  bool operator==(const FinanceActionBar&) const = default;
};
