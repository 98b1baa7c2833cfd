#pragma once

#include <QtGlobal>

// The order record the order forms and the positions list fill and hand to
// the trade socket's order payload (`StockOrderSendData`).
struct StockOrderInfo {
  qint64 stockId = 0;  // id of the security in the stock universe
  int orderQty = 0;
  double orderPrice = 0;
  qint64 userId = 0;       // preference "userId"
  qint64 unitId = 0;       // account unit chosen by the order's currency
  int orderDirection = 1;  // 1 buy, 2 sell
  qint64 operatorNo = 0;   // the user id again
  int priceType = 2;       // kept by the forms; the frame always says 2
  int orderType = 5;       // 5 from the order forms, 9 closing positions
};
