#pragma once

#include "common/fixed_colors.h"
#include "pages/main/stock_search_field.h"

#include <QWidget>

class MainLogic;
class QDIconButton;
class QLabel;
class WindowButton;

// The main window's title bar: drag area with the customer's logo, the stock
// search, the message button with its unread dot, and the window buttons.
// The right side is laid out so that the search field spans exactly
// W − 410 … W − 190 of the window width.
class WindowButtons : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLogoHeight = 24;
  static constexpr int kLogoLeft = 10;
  static constexpr int kSearchGap = 15;
  static constexpr int kMessageMargin = 5;
  // The message button's picture box; it is the button's whole size.
  static constexpr int kMessageSize = 20;
  static constexpr int kAfterMessage = 5;
  // Extra room before the window buttons so that the field spans the band below.
  static constexpr int kBandTrim = 2;
  static constexpr int kDotSize = 8;
  static constexpr int kDotLeft = 20;
  static constexpr int kDotTop = 8;
  static inline const QColor kDotColor = QColor::fromRgba(FixedColors::kNotificationDot);

  // The search field's band, counted from the right edge of the window.
  static constexpr int kSearchRightFromEdge = 190;
  static constexpr int kSearchLeftFromEdge = 410;

  WindowButtons(MainLogic* logic, StockSearch* search, QWidget* parent = nullptr);

  StockSearchField* searchField() const { return search_; }
  QDIconButton* messageButton() const { return message_; }
  WindowButton* closeButton() const { return close_; }
  bool dotShown() const;
  // Follows the controller's RebuildGroup::kMessageButton group.
  void refreshMessageButton();
  // Takes the current theme's pictures and the current language's texts.
  void restyle();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void loadLogo();

  MainLogic* logic_;
  QLabel* logo_;
  StockSearchField* search_;
  QWidget* messageBox_;
  QDIconButton* message_;
  QWidget* dot_;
  WindowButton* close_;
};
