/*
 * Turns a regular expression into a line-edit filter that either keeps the edited value or
 * restores the previous one whole.
 */
#include "widgets/form/regex_formatter.h"

RegexFormatter::RegexFormatter(const QString& pattern)
    : pattern_(pattern, QRegularExpression::UseUnicodePropertiesOption) {}

bool RegexFormatter::accepts(const QString& text) const { return text.isEmpty() || pattern_.match(text).hasMatch(); }

InputFilterLineEdit::Filter RegexFormatter::filter() const {
  // The lambda owns a copy of the formatter, so a filter made from a temporary stays valid.
  return [formatter = *this](const InputFilterLineEdit::Value& oldValue, const InputFilterLineEdit::Value& newValue) {
    return formatter.accepts(newValue.text) ? newValue : oldValue;
  };
}
