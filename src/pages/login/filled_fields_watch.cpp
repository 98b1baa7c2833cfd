/*
 * Listens to a set of inputs and reports after each change whether all are filled.
 */
#include "pages/login/filled_fields_watch.h"

FilledFieldsWatch::FilledFieldsWatch(QList<FieldText*> inputs, std::function<void(bool)> onChange)
    : onChange_(std::move(onChange)) {
  for (FieldText* input : inputs) {
    inputs_ << input;
    // The watch is no QObject, so the input serves as context; the watch must stay alive and
    // unmoved while its inputs can signal.
    QObject::connect(input, &FieldText::changed, input, [this] { evaluate(); });
  }
}

bool FilledFieldsWatch::checkAllEdit() const {
  for (const auto& input : inputs_) {
    // A destroyed input counts as unfilled, as does one holding only spaces.
    if (!input || input->text().trimmed().isEmpty()) return false;
  }
  return true;
}

void FilledFieldsWatch::evaluate() const {
  if (onChange_) onChange_(checkAllEdit());
}
