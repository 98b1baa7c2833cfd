#pragma once

#include <QColor>
#include <QString>

class QLineEdit;

// The colours of an order-entry row (the forms pass them; ofTheme() gives
// the theme's), and the outlined, transparent look of its field.
struct EntryFieldLook {
  QColor border;
  QColor label;
  QColor text;
  QColor hint;

  static EntryFieldLook ofTheme();

  // Outlines `field` in the border colour, or in the focus colour with
  // rounded corners while it has the focus; the text and hint colours follow.
  void apply(QLineEdit* field, bool focused, int paddingLeft, int paddingRight) const;
};
