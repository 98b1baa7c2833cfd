#pragma once

#include "utils/common/qd_utils.h"

#include <QLineEdit>

#include <functional>
#include <vector>

// A line edit whose every user edit runs through a chain of filters, from
// the value before the edit to the value after it. When the chain answers
// something else than the edit produced, the text and caret are put back to
// what it answered (a validator could only refuse, never turn "." into "0.").
//
// What the user brings in at once (a paste, a drop, an input method's text)
// is fitted before the field takes it (GraphemeText::fitted: whole
// characters of a few units each, at most the field's bound of them), since
// the field lays out all it takes before any filter runs: one letter under
// 30,000 combining marks cost a second to lay out, and as much again at
// every key after it.
class InputFilterLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  using Value = QDUtils::EditingValue;
  using Filter = std::function<Value(const Value& oldValue, const Value& newValue)>;

  // The most characters one entry brings into a field without a length
  // limit: no address, name, password, code or amount needs more (an e-mail
  // address has at most 254).
  static constexpr int kMaxEntryCharacters = 256;
  // The most characters a search field keeps: what a search can use, a code
  // or a name.
  static constexpr int kMaxSearchCharacters = 50;

  explicit InputFilterLineEdit(QWidget* parent = nullptr);

  void addFilter(Filter filter) { filters_.push_back(std::move(filter)); }
  void clearFilters() { filters_.clear(); }
  // Runs the chain on one edit.
  Value filter(const Value& oldValue, const Value& newValue) const;

  // Called with the text after each accepted change.
  void setOnChanged(std::function<void(const QString&)> onChanged) { onChanged_ = std::move(onChanged); }
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

  // Adds lengthLimit(maxLength) to the chain and bounds the field to it
  // (boundEntries); nothing when it is negative.
  void limitLength(int maxLength);
  // Bounds the field to `maxCharacters` characters, for a chain that keeps
  // that many (lengthLimit): an entry is fitted to as many before the field
  // takes it, and no edit puts more than their units in (maxCharacters x
  // GraphemeText::kMaxUnitsPerCharacter, where QLineEdit cuts a text set by
  // the program), so that a paste of megabytes is never laid out.
  void boundEntries(int maxCharacters);

  // The common filters. A length limit counts characters as the user sees
  // them (an emoji or a letter with its accents is one), up to a few units
  // each (GraphemeText::fitted: the marks past them are cut), and cuts only
  // between them.
  static Filter lengthLimit(int maxLength);
  static Filter allowOnly(const QString& characterPattern);

 public Q_SLOTS:
  // Pastes the clipboard's text fitted as any entry. It hides
  // QLineEdit::paste, which takes the whole text: the context menu's Paste
  // and the paste key reach this one.
  void paste();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void onTextChanged();
  QString fittedEntry(const QString& entry) const;
  // Inserts an entry fitted, in place of the selection; nothing when all of
  // it was left out.
  void insertEntry(const QString& entry);

  std::vector<Filter> filters_;
  Value accepted_;
  bool applying_ = false;
  int entryBound_ = kMaxEntryCharacters;
  std::function<void(const QString&)> onChanged_;
  std::function<void()> onTap_;
};
