#pragma once

#include <QColor>
#include <QPushButton>

#include <optional>

// A flat button `width` × 26 with corners rounded 3, optionally framed.
class RuvoButtonPage final : public QPushButton {
 public:
  static constexpr int kHeight = 26;
  static constexpr int kRadius = 3;
  static constexpr int kBorderWidth = 1;

  struct Look {
    QString text;
    int width = 80;
    QColor backgroundColor;
    QColor textColor;
    int fontSize = 14;
    bool isBold = true;
    bool hasBorder = false;
    std::optional<QColor> borderColor;  // none: the app colour set's BG_COLOR6
  };

  explicit RuvoButtonPage(Look look, QWidget* parent = nullptr);

  // Takes the text, the width and the colours of `look` (after a theme or
  // language change).
  void setLook(const Look& look);
  QColor borderColor() const { return border_; }

 private:
  QColor border_;
};
