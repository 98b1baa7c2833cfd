#include "widgets/form/input_filter_line_edit.h"

#include "utils/common/grapheme_text.h"
#include "widgets/overlay/safe_call.h"

#include <QMouseEvent>
#include <QRegularExpression>

#include <algorithm>

InputFilterLineEdit::InputFilterLineEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { onTextChanged(); });
}

InputFilterLineEdit::Value InputFilterLineEdit::filter(const Value& oldValue, const Value& newValue) const {
  Value value = newValue;
  for (const Filter& step : filters_) value = step(oldValue, value);
  return value;
}

void InputFilterLineEdit::onTextChanged() {
  if (applying_) return;
  const Value edited{text(), cursorPosition()};
  // Text set by the program (not modified by the user) is taken as it is.
  const Value result = isModified() ? filter(accepted_, edited) : edited;
  if (result.text != edited.text) {
    applying_ = true;
    setText(result.text);
    setModified(true);
    applying_ = false;
  }
  if (result.text != edited.text || result.cursor != edited.cursor) setCursorPosition(int(result.cursor));
  const bool changed = result.text != accepted_.text;
  accepted_ = result;
  if (changed) safeCall(onChanged_, "field change", result.text);
}

void InputFilterLineEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (isEnabled()) safeCall(onTap_, "field tap");
}

void InputFilterLineEdit::limitLength(int maxLength) {
  if (maxLength < 0) return;
  addFilter(lengthLimit(maxLength));
  setMaxLength(
      int(std::min<qsizetype>(qsizetype(maxLength) * GraphemeText::kMaxUnitsPerCharacter, QLineEdit::maxLength())));
}

InputFilterLineEdit::Filter InputFilterLineEdit::lengthLimit(int maxLength) {
  return [maxLength](const Value& oldValue, const Value& newValue) {
    if (maxLength < 0) return newValue;
    // A longer text set by the program may still be shortened, not lengthened.
    const qsizetype oldLength = GraphemeText::count(oldValue.text);
    const GraphemeText::Fitted kept =
        GraphemeText::fitted(newValue.text, newValue.cursor, std::max<qsizetype>(maxLength, oldLength));
    if (!kept.whole && oldLength >= maxLength) return oldValue;
    if (kept.text == newValue.text) return newValue;
    return Value{kept.text, kept.position};
  };
}

InputFilterLineEdit::Filter InputFilterLineEdit::allowOnly(const QString& characterPattern) {
  const QRegularExpression allowed(QStringLiteral("^") + characterPattern + QStringLiteral("$"));
  return [allowed](const Value&, const Value& newValue) {
    Value kept;
    for (qsizetype i = 0; i < newValue.text.size(); ++i) {
      const QChar c = newValue.text.at(i);
      if (allowed.match(QString(c)).hasMatch()) {
        kept.text.append(c);
        if (i < newValue.cursor) ++kept.cursor;
      }
    }
    return kept;
  };
}
