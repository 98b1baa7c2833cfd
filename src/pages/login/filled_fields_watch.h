#pragma once

#include "pages/login/field_text.h"

#include <QList>
#include <QPointer>

#include <functional>

// Reports after every change of one of its inputs whether each of them holds
// a visible character; a form's login button follows the report.
class FilledFieldsWatch {
 public:
  FilledFieldsWatch(QList<FieldText*> inputs, std::function<void(bool)> onChange);

  // True when every input's trimmed text is non-empty.
  bool checkAllEdit() const;
  // Reports the current state at once.
  void evaluate() const;

 private:
  QList<QPointer<FieldText>> inputs_;
  std::function<void(bool)> onChange_;
};
