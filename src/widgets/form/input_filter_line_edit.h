#pragma once

#include "utils/common/qd_utils.h"

#include <QLineEdit>

#include <functional>
#include <vector>

// A line edit whose every user edit runs through a chain of filters, from
// the value before the edit to the value after it. When the chain answers
// something else than the edit produced, the text and caret are put back to
// what it answered (a validator could only refuse, never turn "." into "0.").
class InputFilterLineEdit : public QLineEdit {
 public:
  using Value = QDUtils::EditingValue;
  using Filter = std::function<Value(const Value& oldValue, const Value& newValue)>;

  explicit InputFilterLineEdit(QWidget* parent = nullptr);

  void addFilter(Filter filter) { filters_.push_back(std::move(filter)); }
  void clearFilters() { filters_.clear(); }
  // Runs the chain on one edit.
  Value filter(const Value& oldValue, const Value& newValue) const;

  // Called with the text after each accepted change.
  void setOnChanged(std::function<void(const QString&)> onChanged) { onChanged_ = std::move(onChanged); }
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

  // Adds lengthLimit(maxLength) to the chain (nothing when it is negative),
  // and lets no edit put more than its characters' worth of units in
  // (maxLength x GraphemeText::kMaxUnitsPerCharacter, where QLineEdit cuts a
  // paste, or a text set by the program), so that a paste of megabytes is
  // never laid out.
  void limitLength(int maxLength);

  // The common filters. A length limit counts characters as the user sees
  // them (an emoji or a letter with its accents is one), up to a few units
  // each (GraphemeText::fitted: the marks past them are cut), and cuts only
  // between them.
  static Filter lengthLimit(int maxLength);
  static Filter allowOnly(const QString& characterPattern);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void onTextChanged();

  std::vector<Filter> filters_;
  Value accepted_;
  bool applying_ = false;
  std::function<void(const QString&)> onChanged_;
  std::function<void()> onTap_;
};
