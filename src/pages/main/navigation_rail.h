#pragma once

#include "widgets/controls/btn_info.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QSpacerItem;
class QVBoxLayout;

// The left navigation rail: five picture-over-title items (the selected one
// with its selected picture, no highlight shape), a filler and the settings
// gear at the bottom. A part of the window's frame: it stays in place while a
// page scrolls, so in a window too short for its gaps (the smallest the
// client allows) the gaps give way, never an item.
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

  // Each button takes what changed only: the main window calls this at every
  // frame its controller asks for (live index quotes among them), and a
  // picture is read from its file each time it is set.
  void setItems(const QList<BtnInfo>& items, int selectedIndex);
  QAbstractButton* item(int index) const;
  // The picture item `index` shows: its selected one where it is marked.
  QString imageOf(int index) const;
  QAbstractButton* gear() const { return gear_; }

 Q_SIGNALS:
  void itemChosen(int index);
  void settingChosen();

 private:
  // What a button shows: its picture by name and its text colour.
  struct Look {
    QString id;
    QString title;
    QString image;
    QRgb textColour = 0;
    bool set = false;  // a new button has shown nothing yet
    bool operator==(const Look&) const = default;
  };

  QVBoxLayout* itemsLayout_;
  QList<QAbstractButton*> items_;
  QList<QSpacerItem*> gaps_;  // the gap above each button
  QList<Look> looks_;         // one per button, as last set
  QString gearTip_;
  QAbstractButton* gear_;
};
