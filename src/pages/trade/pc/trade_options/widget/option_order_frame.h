#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QLabel;
class QWidget;

// The layout of the option order dialogs: rows 40 high of two label-value
// cells on a dialog panel, labels in a fixed column (a longer translation
// shrinks to fit), values plain or highlighted in the accent colour. Keeps
// the value labels by their title keys so tests can read what a cell shows.
class OptionOrderFrame {
 public:
  static constexpr int kCellHeight = 40;
  static constexpr int kLabelWidth = 110;
  static constexpr int kIconSize = 14;

  explicit OptionOrderFrame(QWidget* panel) : panel_(panel) {}

  QWidget* row(QWidget* left, QWidget* right);
  QWidget* cell(const QString& labelKey, QWidget* value, QLabel* icon = nullptr);
  QLabel* valueLabel(bool highlighted = false);
  QLabel* text(const QString& value, bool highlighted = false);
  // A picture with a tooltip of `tipKey`, translated.
  QLabel* icon(const QString& picture, const QString& tipKey);
  // `field` followed by a unit text (the currency).
  QWidget* withUnit(QWidget* field, const QString& unit);
  // The visible text of the cell titled `labelKey`, or "".
  QString valueOf(const QString& labelKey) const;

 private:
  QWidget* panel_;
  QList<QPair<QString, QLabel*>> cells_;
};
