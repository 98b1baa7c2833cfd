#pragma once

#include "widgets/controls/btn_info.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>

// The list of sub-markets under a market button: one 30-high row per entry
// with its title, the chosen entry on its own background with a tick at its
// right end. A tap on a row hands that entry's position to `onChoose`.
class QDMarketDropDown final : public QWidget {
 public:
  static constexpr int kRowHeight = 30;
  static constexpr int kInset = 10;
  static constexpr int kFontSize = 14;
  static constexpr int kChoiceWidth = 16;

  struct Colors {
    QColor background, selected, text;
  };

  // `entries`: titles as shown and selected flags.
  QDMarketDropDown(QList<BtnInfo> entries, Colors colors, std::function<void(int)> onChoose, QWidget* parent = nullptr);

  const QList<BtnInfo>& entries() const { return entries_; }
  QRect rowRect(int index) const;
  static QString choiceImage();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QList<BtnInfo> entries_;
  Colors colors_;
  std::function<void(int)> onChoose_;
};
