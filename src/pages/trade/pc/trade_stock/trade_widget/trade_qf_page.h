#pragma once

#include <QLabel>

// The QFII channel notice under the order forms' rows: a box in the notice
// colour with the fixed notice text, at most three lines. While the form's
// QFII flag is off it is hidden and takes no space.
class TradeQFPage final : public QLabel {
 public:
  // The notice in the current language.
  static QString noticeText();

  explicit TradeQFPage(bool show, QWidget* parent = nullptr);

  void setShow(bool show) { setVisible(show); }
};
