#pragma once

#include "widgets/form/input_filter_line_edit.h"

#include <QRegularExpression>
#include <QString>

// An input filter that keeps an edit only while the whole new text matches
// the pattern; an emptied field is always accepted. The sign-in and password
// forms use it with kNoWhiteSpace, so a typed or pasted space changes
// nothing. `\s` covers Unicode spaces too (U+3000, U+00A0).
class RegexFormatter {
 public:
  static constexpr char kNoWhiteSpace[] = "^[^\\s]*$";

  explicit RegexFormatter(const QString& pattern = QString::fromLatin1(kNoWhiteSpace));

  bool accepts(const QString& text) const;
  // The filter for InputFilterLineEdit::addFilter.
  InputFilterLineEdit::Filter filter() const;

 private:
  QRegularExpression pattern_;
};
