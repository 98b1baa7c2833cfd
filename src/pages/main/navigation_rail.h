#pragma once

#include "widgets/controls/btn_info.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

// The left navigation rail: five picture-over-title items (the selected one
// with its selected picture, no highlight shape), a filler and the settings
// gear at the bottom.
class NavigationRail : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinWidth = 50;
  static constexpr int kIconWidth = 30;
  static constexpr int kTitleGap = 10;
  static constexpr int kTitlePx = 14;
  static constexpr int kItemSpacing = 20;
  static constexpr int kGearWidth = 36;
  static constexpr int kBottomGap = 20;

  explicit NavigationRail(QWidget* parent = nullptr);

  void setItems(const QList<BtnInfo>& items, int selectedIndex);
  QAbstractButton* item(int index) const;
  QAbstractButton* gear() const { return gear_; }

 Q_SIGNALS:
  void itemChosen(int index);
  void settingChosen();

 private:
  QVBoxLayout* itemsLayout_;
  QList<QAbstractButton*> items_;
  QAbstractButton* gear_;
};
