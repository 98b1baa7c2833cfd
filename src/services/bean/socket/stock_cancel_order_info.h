#pragma once

#include <QtGlobal>

// One cancellation as the open-orders list fills it for the trade socket's
// cancel payload (`StockCancelOrderSendData`).
struct StockCancelOrderInfo {
  qint64 userId = 0;   // preference "userId"; also the unit and operator of the cancel
  qint64 orderNo = 0;  // the order to cancel
};
