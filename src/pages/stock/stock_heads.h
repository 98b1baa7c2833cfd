#pragma once

#include "widgets/controls/btn_info.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class QDClickImageAndTitleBtn;
class QDIconButton;
class QColor;
class QLabel;
class StockInfo;
struct StockState;

// The chart column's head row (36 high): the left-panel button, the
// security's code, name, price, change and change percent, the current
// session, "下单" and the watchlist, full-screen and right-panel buttons.
class StockChartHead final : public QWidget {
 public:
  static constexpr int kHeight = 36;
  static constexpr int kIconWidth = 20;

  struct Actions {
    std::function<void()> leftPanel, order, optional, fullScreen, rightPanel;
  };
  StockChartHead(Actions actions, QWidget* parent = nullptr);

  void refresh(const StockState& state, int decimals);

  QLabel* code() const { return code_; }
  QLabel* name() const { return name_; }
  QLabel* lastPrice() const { return last_; }
  QLabel* riseNum() const { return rise_; }
  QLabel* risePercent() const { return percent_; }
  QLabel* session() const { return session_; }
  QDIconButton* leftButton() const { return left_; }
  QDIconButton* optionalButton() const { return optional_; }
  QDIconButton* fullScreenButton() const { return full_; }
  QDIconButton* rightButton() const { return right_; }
  QDClickImageAndTitleBtn* orderButton() const { return order_; }

 private:
  // What a shared label (the name or the session) was last measured for.
  struct SharedShown {
    QString text;
    QFont font;
    bool set = false;
  };

  QDIconButton* iconButton(const std::function<void()>& tap);
  // `text` in `label` (the name or the session), as wide as the room allows.
  static void showShared(QLabel* label, SharedShown& shown, const QString& text, const QColor& color);
  static void setInfo(QDIconButton* button, const BtnInfo& info);

  QDIconButton* left_;
  QLabel *code_, *name_, *last_, *rise_, *percent_, *session_;
  QDClickImageAndTitleBtn* order_;
  QDIconButton *optional_, *full_, *right_;
  SharedShown nameShown_, sessionShown_;
};

// The quote panel's head: name, code and money type over the price, change
// and unrounded change percent.
class StockQuoteHead final : public QWidget {
 public:
  static constexpr int kHeight = 72;
  explicit StockQuoteHead(QWidget* parent = nullptr);

  void refresh(const StockInfo* stock, int decimals);

  QLabel* name() const { return name_; }
  QLabel* code() const { return code_; }
  QLabel* moneyType() const { return money_; }
  QLabel* lastPrice() const { return last_; }
  QLabel* riseNum() const { return rise_; }
  QLabel* risePercent() const { return percent_; }

 private:
  QLabel *name_, *code_, *money_, *last_, *rise_, *percent_;
};
