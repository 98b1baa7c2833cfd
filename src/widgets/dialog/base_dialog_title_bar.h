#pragma once

#include <QWidget>

#include <functional>

class CrossButton;
class QLabel;

// The frame's title bar of every dialog: logo, title, close cross. The cross
// only calls `onClose`; closing is the opener's business.
class BaseDialogTitleBar final : public QWidget {
 public:
  static constexpr int kHeight = 38;
  static constexpr int kLeading = 10;
  static constexpr int kLogoSize = 24;
  static constexpr int kLogoGap = 8;
  static constexpr int kTitleFontSize = 16;
  static constexpr int kCloseSize = 16;
  static constexpr int kTrailing = 10;

  BaseDialogTitleBar(const QString& title, std::function<void()> onClose, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  CrossButton* closeButton() const { return close_; }
  // "assets/pc/<customer id>/my_logo.png".
  static QString logoPath();

 private:
  QLabel* title_;
  CrossButton* close_;
  std::function<void()> onClose_;
};
