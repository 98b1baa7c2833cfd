#pragma once

#include <QColor>

// The colours of the bank-card tab and its dialogs, named for their role:
// theme-following ones from the colour tables, the others fixed by the design.
struct BankCardColors {
  QColor background;      // tab, dialogs
  QColor panel;           // pop-up lists, the help panel
  QColor border;          // the table's frame and row dividers
  QColor text;            // values, rows
  QColor secondary;       // labels, the table's header, the note
  QColor rowSelected;     // the selected row
  QColor amber;           // "修改", "查看" enabled
  QColor fieldBorder;     // input boxes
  QColor disabledBorder;  // read-only boxes of the forms
  QColor hint;
  QColor input;

  // Fixed whatever the theme.
  QColor add;       // "增加"; the send button
  QColor remove;    // "删除"
  QColor focused;   // the highlighted details box
  QColor submit;    // the submit button's fill
  QColor onSubmit;  // its label

  // A disabled button's colour.
  static QColor dimmed(const QColor& color);
  static const BankCardColors& current();
};
