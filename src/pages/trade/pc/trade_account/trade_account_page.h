#pragma once

#include "pages/trade/pc/trade_account/trade_account_logic.h"

#include <QPointer>
#include <QWidget>

class FrameCoalescer;
class TradeAccountRefresh;
class TradeAccountShowPage;
class TradeInformationPage;
class TradeLoginPage;

// The account panel under the side watchlist of the trade page: header,
// account line and either the principal of the wallet and each currency
// unit or a notice with a button. It shows the main window's state and
// follows its "UnitAsset" rebuilds, at most once per frame.
class TradeAccountPage final : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kGap = 5;

  // `logic` null: the registered controller, else a new registered one.
  explicit TradeAccountPage(QWidget* parent = nullptr, TradeAccountLogic* logic = nullptr);

  TradeAccountLogic* logic() const { return logic_; }
  TradeAccountRefresh* header() const { return header_; }
  TradeInformationPage* information() const { return information_; }
  TradeAccountShowPage* amounts() const { return amounts_; }
  TradeLoginPage* notice() const { return notice_; }
  FrameCoalescer* frames() const { return frames_; }

  // Shows the main window's state now.
  void refresh();
  void restyle();

 private:
  QPointer<TradeAccountLogic> logic_;
  TradeAccountRefresh* header_ = nullptr;
  TradeInformationPage* information_ = nullptr;
  TradeAccountShowPage* amounts_ = nullptr;
  TradeLoginPage* notice_ = nullptr;
  FrameCoalescer* frames_ = nullptr;
};
