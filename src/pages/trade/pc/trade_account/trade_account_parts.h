#pragma once

#include "pages/main/stock_login.h"
#include "services/bean/trade/unit_asset_info.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QDIconButton;
class QFontMetrics;
class QLabel;
class QPushButton;
struct MainState;

// The parts of the trade page's account panel; each is built once and set
// with values whenever the main window announces new unit assets.

// Header: a bar, "账户" and, for a logged-in account only, the refresh button.
class TradeAccountRefresh final : public QWidget {
 public:
  static constexpr int kHeight = 32;

  TradeAccountRefresh(std::function<void()> onRefresh, QWidget* parent = nullptr);
  void setLoginType(StockLogin loginType);
  void restyle();
  QDIconButton* refreshButton() const { return refresh_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* title_;
  QDIconButton* refresh_;
};

// The account line: the account number, or the state of the account.
class TradeInformationPage final : public QWidget {
 public:
  static constexpr int kHeight = 36;

  explicit TradeInformationPage(QWidget* parent = nullptr);
  void setState(StockLogin loginType, const MainState* main);
  // The neutral part and the grey state after it ("(未登录)", "(未开户)").
  const QString& text() const { return text_; }
  const QString& stateText() const { return stateText_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_, stateText_;
};

// Rows of titled amounts in groups: wallet, HKD, CNH and (when shown) USD.
class TradeAccountShowPage final : public QWidget {
 public:
  struct Row {
    QString left, right;
    QColor rightColor;
    bool gapAfter = false;
  };

  explicit TradeAccountShowPage(QWidget* parent = nullptr);
  void setAssets(const UnitAssetInfo& wallet, const UnitAssetInfo& hkd, const UnitAssetInfo& cnh,
                 const UnitAssetInfo& usd);
  const QList<Row>& rows() const { return rows_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Each row's box, and its label as it fits beside the whole value (cut
  // with "…" where the column is too narrow for both) in the rows' font.
  QRect rowBox(int top) const;
  static QString shownLabel(const QFontMetrics& metrics, const Row& row, const QRect& box);

  QList<Row> rows_;
};

// Without a logged-in account: a picture, a line and a button to open an
// account or to log in.
class TradeLoginPage final : public QWidget {
 public:
  static constexpr int kHeight = 180;

  TradeLoginPage(std::function<void()> onOpenAccount, std::function<void()> onLogin, QWidget* parent = nullptr);
  void setLoginType(StockLogin loginType);
  void restyle();
  QLabel* picture() const { return picture_; }
  QLabel* line() const { return line_; }
  QPushButton* button() const { return button_; }
  const QString& pictureFile() const { return pictureFile_; }

 private:
  StockLogin loginType_ = kNoStockAccount;
  QString pictureFile_;
  QLabel* picture_;
  QLabel* line_;
  QPushButton* button_;
};
