#pragma once

#include <QList>
#include <QPair>
#include <QString>

class MyAlertFieldPage;
class QHBoxLayout;
class QLabel;
class QObject;
class QWidget;
class RuvoButtonPage;

// The rows of the option order dialogs: two label-value cells per row, the
// labels in a fixed column that a longer translation fits into, plain or
// highlighted values, help icons and fields followed by their unit. Keeps
// the value labels by their label key so that tests and views can read them.
class OrderDialogRows {
 public:
  static constexpr int kCellHeight = 40;
  static constexpr int kLabelWidth = 110;
  static constexpr int kIconSize = 14;

  explicit OrderDialogRows(QWidget* panel) : panel_(panel) {}

  QWidget* row(QWidget* left, QWidget* right);
  // A cell titled `labelKey` (translated) holding `value`; an empty cell
  // when `labelKey` is empty.
  QWidget* cell(const QString& labelKey, QWidget* value, QLabel* icon = nullptr);
  QLabel* valueLabel(bool highlighted = false);
  QLabel* text(const QString& value, bool highlighted = false);
  QLabel* icon(const QString& picture, const QString& tipKey);
  // `field` followed by its unit text.
  QWidget* withUnit(QWidget* field, const QString& unit);
  // The average-price window: `start` - `end`, both tappable; `filter`
  // receives their taps.
  QWidget* windowBox(QLabel* start, QLabel* end, QObject* filter);
  // The help icon of the window's title.
  QLabel* windowHelp();
  // "取消" and "确定" centred under the rows, `width` wide each.
  QHBoxLayout* buttons(RuvoButtonPage** cancel, RuvoButtonPage** confirm, int width);
  // The text of the visible cell titled `labelKey`, or nothing.
  QString valueOf(const QString& labelKey) const;

 private:
  QWidget* panel_;
  QList<QPair<QString, QLabel*>> cells_;
};
