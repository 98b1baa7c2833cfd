#pragma once

#include "pages/trade/pc/trade_stock/manager/check_input.h"
#include "pages/trade/pc/trade_stock/manager/refusal.h"
#include "pages/trade/pc/trade_stock/manager/step_result.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_options.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_services.h"
#include "pages/trade/pc/trade_stock/trade_form/trade_form_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class YsHqInfo;
struct RespStockTick;

// What the buy and the sell form do alike, parameterised by side: taking a
// security (its rules and snapshot, with replies for an earlier choice
// dropped), following its live quotes, steps, fractions, the keyboard, and
// the limit order from the checks through the confirm dialog to the trade
// socket's answer. The sides supply their figures, which follow the price
// and quantity texts whatever changed them (typing, the snapshot, the book,
// a step, a fraction, a clearing). An accepted order empties the fields and
// leaves the security with what belongs to it (its rules, the buy side's
// margin ratio, the sell side's sellable quantity), ready for its next order.
//
// Limit orders go over the trade socket; TWAP, VWAP and Trigger orders
// (offered when the user's algorithmic trading is on) over REST after the
// window check, the sub-order limit and the confirm dialog. Either kind,
// sent and left without a readable answer, is of unknown outcome: the form
// is kept, nothing is sent again, and the lists reload instead.
//
// One order flow at a time: from the first submit (button, Return, Tab from
// the last fraction) until the answer, a failure, the sub-order warning or
// the dialog's "取消", further submits are ignored.
class TradeFormLogic : public QDLogic {
  Q_OBJECT
 public:
  enum class Side { Buy, Sell };
  static constexpr int kTrigger = 3;

  TradeFormLogic(Side side, TradeFormState* state, TradeFormServices services);
  ~TradeFormLogic() override;

  Side side() const { return side_; }
  TradeFormState* formState() const { return state_.get(); }
  const StockRef& stock() const { return state_->stockInfo; }
  const TradeFormOptions& options() const { return options_; }
  // Before the form starts.
  void setOptions(const TradeFormOptions& options) { options_ = options; }

  void onInit() override;
  void onClose() override;

  // The given record, else the universe's record of the code, then getStockData.
  void clickStock(const QString& innerCode, const StockRef& stockInfo = {});
  // Takes the universe's record of the security's inner code (a code the
  // universe lacks is refused) and loads its rules and snapshot.
  void getStockData(const StockRef& stock);
  // The rules of the chosen security; `init` also sets the starting quantity.
  void getMinChange(bool init = true);

  // Input of the view: the quantity as typed (the price is followed through its text).
  virtual void numberChange(const QString& text) = 0;
  void codeAndNameChange();
  void setSearchList(const QList<StockRef>& list) { state_->searchList = list; }
  // A tap on an order-book level: its price, then as if typed.
  void takeBookPrice(const QString& price);
  void pricePlusOrReduce(bool up);
  void numberPlusOrReduce(bool up);
  void switchPartIndex(int index);
  // The submit button, Return and Tab from the last fraction.
  void submit();

  // The choosers: the pop-up list under the chooser row `anchor` (a row of
  // the view; its window position places the list). A disabled chooser
  // opens nothing.
  void selectTradeType(QObject* anchor);
  void selectPriceType(QObject* anchor);
  void selectMarketType(QObject* anchor);
  void selectConditionType(QObject* anchor);
  // A row chosen in those lists. Every order-type choice, the current one
  // included, resets the other three choosers, sets the default window and
  // asks for the configuration of algorithmic orders.
  void chooseTradeType(int index);
  void choosePriceType(int index);
  void chooseMarketType(int index);
  void chooseConditionType(int index);
  // The default window of a market type.
  void initStartAndEndTime(qint64 marketType);
  // The time picker for the start (0) or the end (1) of the window; a time
  // chosen is stored on today's date, a cancel changes nothing.
  void showTime(int which);

  void handleMarket(const YsHqInfo& quote);
  void handleKey(const QKeyEvent& event);

  // Whether the user may order from this form (the button exists).
  bool showsSubmit() const;
  bool orderInFlight() const { return flight_.active; }
  // The form as the checks read it.
  CheckInput readForm() const;
  // The side's colour and button text key.
  QColor sideColor() const;
  QString submitTitle() const;

 Q_SIGNALS:
  // The order book's levels changed (a snapshot or a live quote).
  void bookChanged();

 protected:
  // The side's figures to 0.
  virtual void resetFigures() = 0;
  // An accepted order emptied the fields: the side works its figures out
  // again for the next order of the same security.
  virtual void afterAccepted() = 0;
  // New rules arrived for the chosen security.
  virtual void applyRules(bool init) = 0;
  // The price text or the quantity text changed.
  virtual void afterPrice() = 0;
  virtual void afterQuantity() = 0;
  virtual qint64 fractionBase() const = 0;
  virtual void fillCheckInput(CheckInput& input) const = 0;

  const TradeFormServices& services() const { return services_; }
  void rebuild() { update(); }

 private:
  struct Flight {
    bool active = false;
    quint64 id = 0;
    bool confirmed = false;
  };

  void initUser(bool resetChoosers);
  void readTradeAccount();
  void applyRulesReply(const MinChangeInfo& rules, bool init);
  void applyTick(const RespStockTick& reply);
  void initStockPrice();
  bool focusInside() const;
  void configureFocus();
  void enterKeyBoard();
  void arrow(bool up);
  void openConfirm(const TradeDialogInfo& info, void (TradeFormLogic::*send)(quint64));
  void sendLimitOrder(quint64 flight);
  void submitAlgo();
  void sendAlgoOrder(quint64 flight);
  void afterAlgoAccepted(const StockRef& ordered);
  // Sent and left without a readable answer: of unknown outcome.
  void afterAlgoUnanswered();
  void addToWatchlist(const StockRef& ordered);
  void choose(QObject* anchor, int width, int height, const QStringList& texts, void (TradeFormLogic::*pick)(int));
  void answer(const TradeReply& reply, const QString& innerCode);
  void endFlight();
  void cleanData();
  TradeDialogInfo dialogInfo() const;
  TradeDialogInfo algoDialogInfo() const;
  double endPrice() const;
  FocusNode* restFocus() const;

  Side side_;
  std::unique_ptr<TradeFormState> state_;
  TradeFormServices services_;
  TradeFormOptions options_;
  Flight flight_;
  std::function<void()> closeConfirm_;
  EventSubscription streamMarket_, hotKeySubscription_, streamMarginRate_, streamAlgorithmSwitch_;
};
