/*
 * Ties the text changes of a form's fields to one callback, which gets the state of the whole form
 * anew at each change.
 */
#include "widgets/controls/qd_text_field_change.h"

#include "widgets/overlay/safe_call.h"

#include <QLineEdit>

#include <algorithm>

QDTextFieldChange::QDTextFieldChange(QList<QLineEdit*> controllers, std::function<void(bool)> onChange)
    : onChange_(std::move(onChange)) {
  for (QLineEdit* field : controllers) controllers_.append(field);
}

void QDTextFieldChange::init() {
  for (const QPointer<QLineEdit>& field : controllers_) {
    if (!field) continue;
    // The field is the connection's context, so the connection ends with the field; the lambda
    // reads this object, which has to live as long as the fields do.
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [this] { safeCall(onChange_, "fields change", checkAllEdit()); });
  }
}

// A field deleted since construction counts as unfilled, so the result stays false from then on.
bool QDTextFieldChange::checkAllEdit() const {
  return std::all_of(controllers_.begin(), controllers_.end(),
                     [](const QPointer<QLineEdit>& field) { return field && !field->text().trimmed().isEmpty(); });
}
