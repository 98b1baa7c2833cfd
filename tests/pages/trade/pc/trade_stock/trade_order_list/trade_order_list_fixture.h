/*
 * Gives order-list tests a controller whose queries are recorded instead of sent. A test starts a
 * load, passes rows to deliver(), acts on the controller and reads the visible order numbers with
 * shownOrderNos(). deliver() answers the newest recorded query, so a load has to come first.
 */
#pragma once

#include "pages/trade/pc/trade_stock/trade_list_fixture.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_logic.h"

// An open-orders controller over the recording services, and orders to load.
class TradeOrderListFixture : public TradeListFixture {
 protected:
  void SetUp() override {
    TradeListFixture::SetUp();
    orders = new TradeOrderListLogic(logic, recordingServices());
    orders->setParent(&context);  // started by the tests that need it
  }

  static EntrustInfo orderOf(qint64 orderNo, const QString& status, const QString& code = QStringLiteral("00700"),
                             double price = 10, qint64 amount = 1000, const QString& date = QString()) {
    EntrustInfo e;
    e.orderNo = orderNo;
    e.status = status;
    e.statusStr = QStringLiteral("状态") + status;
    e.contractNo = code;
    e.contractName = QStringLiteral("名") + code;
    e.orderPrice = price;
    e.orderAmount = amount;
    // With no date given, the order number modulo 60 becomes the minute: order 7 gets 09:07, order
    // 100 gets 09:40.
    e.orderDate =
        date.isEmpty() ? QStringLiteral("2026-12-15 09:%1:00").arg(orderNo % 60, 2, 10, QLatin1Char('0')) : date;
    e.innerCode = code + QStringLiteral("_XHKG");
    return e;
  }

  // Answers the last order query with `data`.
  void deliver(const QList<EntrustInfo>& data) {
    // A fatal assertion here leaves deliver() only; the calling test carries on.
    ASSERT_FALSE(orderQueries.isEmpty());
    RespStockOrderList reply;
    reply.code = QStringLiteral("0");
    reply.data = data;
    orderQueries.last().success(reply);
  }

  QList<qint64> shownOrderNos() const {
    QList<qint64> out;
    for (const EntrustRef& e : orders->state()->showList) out << e->orderNo;
    return out;
  }

  TradeOrderListLogic* orders = nullptr;
};
