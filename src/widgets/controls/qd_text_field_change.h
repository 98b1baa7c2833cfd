#pragma once

#include <QList>
#include <QPointer>

#include <functional>

class QLineEdit;

// Watches a form's fields and reports whether every one holds a visible
// character (login buttons are enabled only then).
class QDTextFieldChange {
 public:
  QDTextFieldChange(QList<QLineEdit*> controllers, std::function<void(bool)> onChange);

  // Starts listening to every field.
  void init();
  // True when every field's trimmed text is non-empty; true for no fields.
  bool checkAllEdit() const;

 private:
  QList<QPointer<QLineEdit>> controllers_;
  std::function<void(bool)> onChange_;
};
