// Closing positions: "平仓" for the selected position, "全部平仓" for every
// position of the main window's map.

#include "pages/main/main_logic.h"
#include "pages/trade/pc/trade_stock/order_answer.h"
#include "pages/trade/pc/trade_stock/trade_position/close_order.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "utils/seams/loading_overlay.h"
#include "utils/seams/toast.h"
#include "utils/socket/stock_order_send_data.h"
#include "utils/translation/texts.h"

// A close-all run from the confirmation to its last answer. The positions
// are those of the map at the confirmation; their rules are asked one at a
// time, then every order goes out at once.
struct TradePositionLogic::CloseAllRun {
  QList<StockPositionInfo> positions;
  // Index of the position whose rules are being asked; it moves on when the answer arrives.
  qsizetype next = 0;
  QList<StockOrderInfo> orders;
  // Set when an order failed only for want of the account's unit; it picks the message if no order
  // could be made.
  bool unitsMissing = false;
};

// The answers of one close-all batch, shared by every order's handler.
struct TradePositionLogic::CloseAllSend {
  qsizetype total = 0;
  qsizetype answered = 0;
  bool reported = false;  // a failure or unknown outcome was shown
  // Whether any answer left its order's outcome open; read once, after the last answer.
  bool unknown = false;
};

// Runs in steps, each started by the answer to the one before: freeze check, selection check,
// question, then confirmClose.
void TradePositionLogic::closePosition() {
  services_.isFrozen(this, bound([this](bool frozen) {
                       if (frozen) return services_.showFreezeTips();
                       if (!state_->selectedPosition)
                         return Seams::toast().toast(Texts::tr(QStringLiteral("请先选择一个持仓")));
                       // A copy, so the order concerns the position named at the question even if
                       // the selection changes while it is open.
                       const StockPositionInfo chosen = *state_->selectedPosition;
                       services_.confirm(Texts::tr(QStringLiteral("平仓")),
                                         Texts::tr(QStringLiteral("您确认将所选持仓合约平仓吗?")),
                                         bound([this, chosen] { confirmClose(chosen); }));
                     }));
}

void TradePositionLogic::confirmClose(const StockPositionInfo& chosen) {
  // The position chosen before the question, with the map's live price when
  // it is still held (a reload may have cleared the selection meanwhile).
  StockPositionInfo position = chosen;
  if (mainState())
    if (const StockPositionInfo* live = mainState()->positionMap.find(chosen.innerCode)) position = *live;
  // Rules that the form in front already has are used at once; otherwise they are requested and
  // the order waits for the answer.
  if (std::optional<MinChangeInfo> rules = services_.frontFormRules(position.innerCode))
    return sendClose(position, *rules);
  services_.rules(this, position.stockId, bound([this, position](std::optional<MinChangeInfo> rules) {
                    if (!rules) return Seams::toast().toast(CloseOrder::refusalText(CloseOrder::Refusal::BadRules));
                    sendClose(position, *rules);
                  }));
}

// Makes the order and sends it, or shows why it can't be made. The overlay goes up only after that
// check, so a refusal leaves none behind.
void TradePositionLogic::sendClose(const StockPositionInfo& position, const MinChangeInfo& rules) {
  const auto made = CloseOrder::make(position, rules, services_.userId(), services_.unitId(position.currency));
  if (const auto* refusal = std::get_if<CloseOrder::Refusal>(&made))
    return Seams::toast().toast(CloseOrder::refusalText(*refusal));
  Seams::loadingOverlay().show();
  services_.send(StockOrderSendData(std::get<StockOrderInfo>(made)), this,
                 bound([this, position](const TradeReply& reply) {
                   const OrderAnswer answer = OrderAnswer::of(reply);
                   Seams::loadingOverlay().dismiss();
                   Seams::toast().toast(answer.orderText());
                   // The order may or may not have been placed, so the open orders are loaded
                   // again to show what really happened.
                   if (answer.unknown()) services_.reloadOpenOrders();
                   // After the answer: the watchlist request has a loading
                   // indicator of its own, which must not lift the order's.
                   services_.addStockOptional(position);
                 }));
}

// Login is checked before the freeze state, and both before the question. With no positions held
// it ends without a message.
void TradePositionLogic::closeAllPosition() {
  services_.isStockLogin(this, bound([this](bool loggedIn) {
                           if (!loggedIn) return;
                           services_.isFrozen(this, bound([this](bool frozen) {
                                                if (frozen) return services_.showFreezeTips();
                                                if (!mainState() || mainState()->positionMap.isEmpty()) return;
                                                services_.confirm(
                                                    Texts::tr(QStringLiteral("全部平仓")),
                                                    Texts::tr(QStringLiteral("您确认将所有持仓合约平仓吗?")),
                                                    bound([this] { startCloseAll(); }));
                                              }));
                         }));
}

void TradePositionLogic::startCloseAll() {
  auto run = std::make_shared<CloseAllRun>();
  // Copies the positions, so that pushes changing the map during the rule requests can't shift the
  // index the run walks by.
  if (mainState())
    for (const PositionMap::Entry& entry : mainState()->positionMap.entries()) run->positions.append(entry.position);
  askCloseAllRules(run);
}

// Handles one position per call and calls itself again from the answer; once the index reaches the
// end, the collected orders are sent. The shared run stays alive through the handler that captures
// it.
void TradePositionLogic::askCloseAllRules(const std::shared_ptr<CloseAllRun>& run) {
  if (run->next >= run->positions.size()) return sendCloseAll(run);
  const StockPositionInfo& position = run->positions[run->next];
  services_.rules(this, position.stockId, bound([this, run](std::optional<MinChangeInfo> rules) {
                    // Reads the same position the request was made for, then advances, so the next
                    // call asks for the following one.
                    const StockPositionInfo& position = run->positions[run->next++];
                    // A position without rules, or one that make refuses, is left out and the run
                    // goes on with the rest.
                    if (rules) {
                      const auto made =
                          CloseOrder::make(position, *rules, services_.userId(), services_.unitId(position.currency));
                      if (const auto* order = std::get_if<StockOrderInfo>(&made))
                        run->orders.append(*order);
                      else if (std::get<CloseOrder::Refusal>(made) == CloseOrder::Refusal::NoUnit)
                        run->unitsMissing = true;
                    }
                    askCloseAllRules(run);
                  }));
}

// Sends every collected order without waiting in between and counts the answers in a shared batch.
// The user sees one message for the whole batch: the first failure, or success after the last
// answer.
void TradePositionLogic::sendCloseAll(const std::shared_ptr<CloseAllRun>& run) {
  if (run->orders.isEmpty())
    return Seams::toast().toast(run->unitsMissing ? CloseOrder::refusalText(CloseOrder::Refusal::NoUnit)
                                                  : Texts::tr(QStringLiteral("没有可平持仓")));
  auto batch = std::make_shared<CloseAllSend>();
  // Fixed before the first send, so an early answer can't make the batch look complete.
  batch->total = run->orders.size();
  Seams::loadingOverlay().show();
  for (const StockOrderInfo& order : run->orders) {
    services_.send(StockOrderSendData(order), this, bound([this, batch](const TradeReply& reply) {
                     ++batch->answered;
                     const OrderAnswer answer = OrderAnswer::of(reply);
                     batch->unknown = batch->unknown || answer.unknown();
                     // With three orders of which the second answer fails, the overlay is lifted
                     // and the text shown at that answer; the third is still counted but shows
                     // nothing.
                     if (!answer.accepted() && !batch->reported) {
                       // The first failure is shown once; the run never claims success after it.
                       batch->reported = true;
                       Seams::loadingOverlay().dismiss();
                       Seams::toast().toast(answer.text);
                     }
                     // Everything below runs once, on the last answer.
                     if (batch->answered < batch->total) return;
                     if (!batch->reported) {
                       Seams::loadingOverlay().dismiss();
                       Seams::toast().toast(Texts::tr(QStringLiteral("委托请求成功")));
                     }
                     // One reload covers the whole batch, however many outcomes are unknown.
                     if (batch->unknown) services_.reloadOpenOrders();
                   }));
  }
}
