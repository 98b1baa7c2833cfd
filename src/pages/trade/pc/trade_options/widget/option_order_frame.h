#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QHBoxLayout;
class QLabel;
class QObject;
class QWidget;
class RuvoButtonPage;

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
  // The average-price window: `start` - `end`, both tappable; `filter`
  // receives their taps.
  QWidget* windowBox(QLabel* start, QLabel* end, QObject* filter);
  // The help icon of the window's title.
  QLabel* windowHelp();
  // "取消" and "确定" centred under the rows, `width` wide each.
  QHBoxLayout* buttons(RuvoButtonPage** cancel, RuvoButtonPage** confirm, int width);
  // The visible text of the cell titled `labelKey`, or "".
  QString valueOf(const QString& labelKey) const;

 private:
  QWidget* panel_;
  QList<QPair<QString, QLabel*>> cells_;
};
