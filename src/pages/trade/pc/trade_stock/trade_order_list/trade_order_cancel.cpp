// Cancelling the checked working orders: one confirmation, every cancel at
// once, one summary when every cancel is answered.

#include "pages/trade/pc/trade_stock/order_answer.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_logic.h"
#include "utils/seams/loading_overlay.h"
#include "utils/seams/toast.h"
#include "utils/socket/stock_cancel_order_send_data.h"
#include "utils/translation/texts.h"

// The answers of one cancel run, shared by every cancel's handler.
struct TradeOrderListLogic::CancelRun {
  qsizetype total = 0;
  qsizetype answered = 0;
  QString failures;  // one line per cancel not accepted
  bool unknown = false;
};

void TradeOrderListLogic::cancelOrders() {
  services_.isFrozen(this, bound([this](bool frozen) {
                       if (frozen) return services_.showFreezeTips();
                       if (state_->chooseMap.isEmpty())
                         return Seams::toast().toast(Texts::tr(QStringLiteral("请先选择一个订单")));
                       QList<EntrustRef> cancels;
                       for (const EntrustRef& order : state_->chooseMap.values())
                         if (isCancelable(*order)) cancels.append(order);
                       if (cancels.isEmpty()) return Seams::toast().toast(Texts::tr(QStringLiteral("暂无可撤订单")));
                       services_.confirm(Texts::tr(QStringLiteral("撤单")),
                                         Texts::tr(QStringLiteral("您确认将所选委托合约撤销吗?")),
                                         bound([this, cancels] { startCancel(cancels); }));
                     }));
}

void TradeOrderListLogic::markPending(qint64 orderNo) {
  // The rows of the list now, which a reload may have replaced since the check.
  for (const EntrustRef& order : state_->orderList) {
    if (order->orderNo != orderNo) continue;
    order->status = QLatin1String(EntrustInfo::kCancelPendingStatus);
    // The server's own word, as its replies carry it: the list shows it in
    // the language chosen when it draws (a translated word stayed in the
    // language of the tap after a switch).
    order->statusStr = QStringLiteral("撤单中");
  }
  for (qsizetype row = 0; row < state_->showList.size(); ++row)
    if (state_->showList[row]->orderNo == orderNo) Q_EMIT rowChanged(int(row));
}

void TradeOrderListLogic::startCancel(const QList<EntrustRef>& orders) {
  // An order a run confirmed meanwhile took back is never cancelled twice.
  QList<EntrustRef> cancels;
  for (const EntrustRef& order : orders)
    if (isCancelable(*order)) cancels.append(order);
  if (cancels.isEmpty()) return;
  auto run = std::make_shared<CancelRun>();
  run->total = cancels.size();
  Seams::loadingOverlay().show();
  const qint64 userId = services_.userId();
  for (const EntrustRef& order : cancels) {
    markPending(order->orderNo);
    StockCancelOrderInfo cancel;
    cancel.userId = userId;
    cancel.orderNo = order->orderNo;
    services_.send(StockCancelOrderSendData(cancel), this,
                   bound([this, run, name = order->contractName](const TradeReply& reply) {
                     ++run->answered;
                     const OrderAnswer answer = OrderAnswer::of(reply, OrderAnswer::Request::Cancel);
                     run->unknown = run->unknown || answer.unknown();
                     if (!answer.accepted()) run->failures += name + QLatin1Char(':') + answer.text + QLatin1Char('\n');
                     if (run->answered < run->total) return;
                     Seams::loadingOverlay().dismiss();
                     if (!run->failures.isEmpty())
                       services_.showTip(Texts::tr(QStringLiteral("提示")), run->failures);
                     else
                       Seams::toast().toast(Texts::tr(QStringLiteral("撤单请求成功")));
                     if (run->unknown) getOrderList();
                   }));
  }
}
