#pragma once

#include "pages/trade/pc/trade_logic.h"

#include <QStaticText>
#include <QWidget>

// The head row of the trade page's chart: a bar, the chosen security's code
// and name, then its last price, change and change percent in the rise, fall
// or neutral colour. One painted widget; its texts are laid out once per
// change, not per paint.
class TradeChartHead final : public QWidget {
 public:
  static constexpr int kHeight = 32;

  explicit TradeChartHead(QWidget* parent = nullptr);

  // Shows `texts`; nothing happens when they did not change.
  void setTexts(const TradeLogic::HeadTexts& texts);
  const TradeLogic::HeadTexts& texts() const { return texts_; }
  // The colour of the price figures (rise, fall or the neutral text colour).
  QColor figureColor() const;
  // Drops the laid-out texts (theme or language changed).
  void restyle();
  int paintCount() const { return paints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void layoutTexts();

  TradeLogic::HeadTexts texts_;
  bool hasTexts_ = false;
  struct Piece {
    QStaticText text;
    QFont font;
    bool figure = false;  // drawn in figureColor()
    int gapBefore = 0;
  };
  QList<Piece> pieces_;
  int paints_ = 0;
};
