/*
 * Routes user edits through two stages. Entries that arrive at once (paste, drop, input method,
 * middle click) are first cut by fittedEntry(), before QLineEdit sees them; then textChanged
 * brings the resulting text to onTextChanged(), which runs the filter chain against accepted_, the
 * last value let through. accepted_ is thus the "old value" of the next edit and must follow the
 * field's text, also when the program sets it.
 */
#include "widgets/form/input_filter_line_edit.h"

#include "utils/common/grapheme_text.h"
#include "widgets/overlay/safe_call.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>

#include <algorithm>

namespace {

// QLineEdit's own bound on its text, in UTF-16 units.
constexpr qsizetype kLineEditMostUnits = 32767;

}  // namespace

InputFilterLineEdit::InputFilterLineEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { onTextChanged(); });
}

InputFilterLineEdit::Value InputFilterLineEdit::filter(const Value& oldValue, const Value& newValue) const {
  Value value = newValue;
  // Each filter gets the result of the one before it but the same old value, so the order of
  // addFilter calls matters.
  for (const Filter& step : filters_) value = step(oldValue, value);
  return value;
}

void InputFilterLineEdit::onTextChanged() {
  // The setText below emits textChanged again; without this guard the corrected text would be
  // taken as a new edit.
  if (applying_) return;
  const Value edited{text(), cursorPosition()};
  // Text set by the program (not modified by the user) is taken as it is.
  const Value result = isModified() ? filter(accepted_, edited) : edited;
  if (result.text != edited.text) {
    applying_ = true;
    setText(result.text);
    // setText clears the modified flag, so it is set again to keep the text marked as the user's.
    setModified(true);
    applying_ = false;
  }
  if (result.text != edited.text || result.cursor != edited.cursor) setCursorPosition(int(result.cursor));
  const bool changed = result.text != accepted_.text;
  // Stored before the callback runs, so a callback that sets the text again starts from the
  // current value. A refused edit leaves the text equal to accepted_ and calls nothing.
  accepted_ = result;
  if (changed) safeCall(onChanged_, "field change", result.text);
}

QString InputFilterLineEdit::fittedEntry(const QString& entry) const {
  return GraphemeText::fitted(entry, 0, entryBound_).text;
}

void InputFilterLineEdit::insertEntry(const QString& entry) {
  if (isReadOnly()) return;
  const QString fitted = fittedEntry(entry);
  // An empty entry still takes the selection away, as QLineEdit's paste does.
  if (fitted.isEmpty() && (!entry.isEmpty() || !hasSelectedText())) return;
  insert(fitted);
}

void InputFilterLineEdit::paste() { insertEntry(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); }

void InputFilterLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    paste();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void InputFilterLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  const QString fitted = fittedEntry(commit);
  // Fitting shortens what it changes, so an equal size means that the original event can go on
  // untouched.
  if (fitted.size() == commit.size()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent kept(event->preeditString(), event->attributes());
  kept.setCommitString(fitted, event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&kept);
  // The sender looks at its own event, not at the copy, so the outcome is carried back.
  event->setAccepted(kept.isAccepted());
}

void InputFilterLineEdit::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  // A move within the field brings nothing new.
  if (!data || !data->hasText() || event->source() == this) {
    QLineEdit::dropEvent(event);
    return;
  }
  const QString text = data->text();
  const QString fitted = fittedEntry(text);
  if (fitted.size() == text.size()) {
    QLineEdit::dropEvent(event);
    return;
  }
  if (fitted.isEmpty() || isReadOnly()) {
    event->ignore();
    return;
  }
  // The drop event only points to its data, so keptData has to live until QLineEdit has handled
  // the drop.
  QMimeData keptData;
  keptData.setText(fitted);
  QDropEvent kept(event->position(), event->possibleActions(), &keptData, event->buttons(), event->modifiers());
  kept.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&kept);
  // The drag's source learns from the original event which action was taken and whether the drop
  // was accepted.
  event->setDropAction(kept.dropAction());
  event->setAccepted(kept.isAccepted());
}

void InputFilterLineEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (isEnabled()) safeCall(onTap_, "field tap");
}

void InputFilterLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the selection where the window system keeps one.
  if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
    // Drops the selection first, so that the text goes in at the caret and does not replace what
    // was selected.
    deselect();
    insertEntry(QGuiApplication::clipboard()->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void InputFilterLineEdit::limitLength(int maxLength) {
  if (maxLength < 0) return;
  addFilter(lengthLimit(maxLength));
  boundEntries(maxLength);
}

void InputFilterLineEdit::boundEntries(int maxCharacters) {
  entryBound_ = std::max(maxCharacters, 0);
  // setMaxLength counts UTF-16 units, not characters, hence the factor. The product is made in
  // qsizetype and capped at 32767 before it is narrowed to int.
  setMaxLength(int(std::min(qsizetype(entryBound_) * GraphemeText::kMaxUnitsPerCharacter, kLineEditMostUnits)));
}

InputFilterLineEdit::Filter InputFilterLineEdit::lengthLimit(int maxLength) {
  return [maxLength](const Value& oldValue, const Value& newValue) {
    if (maxLength < 0) return newValue;
    // A longer text set by the program may still be shortened, not lengthened.
    const qsizetype oldLength = GraphemeText::count(oldValue.text);
    const GraphemeText::Fitted kept =
        GraphemeText::fitted(newValue.text, newValue.cursor, std::max<qsizetype>(maxLength, oldLength));
    // With a limit of 6, a seventh character typed after six is refused, while a paste that takes
    // 4 characters to 9 is cut to 6. A text of 8 set by the program may shrink to 7 but not grow
    // to 9.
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
      // The pattern is tested on one UTF-16 unit at a time, so a character made of a surrogate
      // pair is seen as two separate halves.
      if (allowed.match(QString(c)).hasMatch()) {
        kept.text.append(c);
        // The caret moves back by the units removed before it: with [0-9], "1a2" with the caret at
        // 2 becomes "12" with the caret at 1.
        if (i < newValue.cursor) ++kept.cursor;
      }
    }
    return kept;
  };
}
