#pragma once

#include <QWidget>

class QLabel;

// "暂无自选记录" under the themed empty-watchlist picture, centred; shown by
// the watchlist page and the side lists when they have no entries.
class OptionalEmptyState final : public QWidget {
 public:
  static constexpr int kImageWidth = 100;
  static constexpr int kGap = 12;
  static constexpr int kFontSize = 14;

  explicit OptionalEmptyState(QWidget* parent = nullptr);

  // Picture, text and colours of the theme and language in force.
  void refresh();
  QString text() const;

 private:
  QLabel* image_;
  QLabel* text_;
};
