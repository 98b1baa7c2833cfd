#pragma once

#include "common/fixed_colors.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

// The settings dialog's tab row: one 132 × 30 item per title, left to right,
// each with its icon, a gap and the title; the selected one with its title
// in the accent on the selected background. A tap on any item, the selected
// one included, calls `onTap` with its index.
class ButtonSegmentPage final : public QWidget {
 public:
  static constexpr int kItemWidth = 132;
  static constexpr int kHeight = 30;
  static constexpr int kIconSize = 16;
  static constexpr int kIconGap = 3;
  static constexpr int kFontSize = 14;
  static constexpr QRgb kSelectedTitle = FixedColors::kAccentBright;

  // `icon(index, selected)` names each item's picture.
  ButtonSegmentPage(const QStringList& titles, int selectedIndex, std::function<QString(int, bool)> icon,
                    std::function<void(int)> onTap, QWidget* parent = nullptr);

  // Shows another selection or language in place.
  void setSelection(const QStringList& titles, int selectedIndex);

  int selectedIndex() const { return selected_; }
  QList<QWidget*> items() const { return items_; }

 private:
  int selected_;
  std::function<QString(int, bool)> icon_;
  QList<QWidget*> items_;
  QList<QLabel*> pictures_;
  QList<QLabel*> titles_;
};
