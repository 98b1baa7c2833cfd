#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

// Settings of a market chooser button.
struct QDChooseMarketOptions {
  QString image;        // leading picture
  int imageWidth = 20;  // the picture is drawn square, this wide
  QSize size{150, 32};
  QString title;
  QColor textColor, selectedTextColor;
  std::function<void()> onTap;
  bool isSelected = false;
  bool hasDropDown = false;
  bool isDropDownOpen = false;
};

// A market button of the market list and the watchlist: picture and title,
// and with a drop-down an arrow that alone opens the list.
class QDChooseMarketBtn final : public QWidget {
 public:
  static constexpr int kLeading = 20;
  static constexpr int kImageSize = 20;  // default picture width
  static constexpr int kImageGap = 6;
  static constexpr int kFontSize = 15;
  static constexpr int kArrowWidth = 16;
  static constexpr int kTrailing = 10;
  static constexpr int kSeparatorWidth = 1;

  explicit QDChooseMarketBtn(QDChooseMarketOptions options, QWidget* parent = nullptr);

  const QDChooseMarketOptions& options() const { return options_; }
  // Shows new settings in place (title, flags, colours); the size stays.
  void setOptions(QDChooseMarketOptions options);
  // Where the arrow is drawn; empty without a drop-down.
  QRect arrowRect() const;
  QRect titleRect() const;
  // "assets/pc/images/quotationlist_icon_retract" or "…_dropdown", with ".png".
  QString arrowImage() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paintArrow(QPainter& painter, const QColor& color) const;

  QDChooseMarketOptions options_;
};
