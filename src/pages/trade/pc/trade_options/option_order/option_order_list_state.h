/*
 * Plain data owned by the controller; the page draws it and writes typed text into the two text
 * controllers.
 */
#pragma once

#include "pages/main/text_controller.h"
#include "services/bean/option/underlying_order_info.h"

#include <QList>
#include <QString>
#include <QStringList>

// The filters, the page and the rows of the option order list.
struct OptionOrderListState {
  static constexpr int kPageSize = 30;

  TextController orderNoController;
  TextController codeOrNameController;
  // Paired by position with statusTypeList: index 3 is "交易中" and "3". Both lists must change
  // together, like orderList and orderTypeList.
  const QStringList statusList{"全部", "待风控确认", "待确认", "交易中", "变更中", "已交易", "已完成", "已关闭"};
  const QStringList statusTypeList{"0", "1", "2", "3", "4", "5", "6", "7"};
  int statusIndex = 0;
  const QStringList orderList{"全部", "建仓", "行权"};
  const QStringList orderTypeList{"0", "1", "2"};
  int orderTypeIndex = 0;
  QString startDate;  // yyyy-MM-dd
  QString endDate;
  QList<UnderlyingOrderInfo> underlyingOrderList;
  qint64 totalCount = 0;
  qint64 pageCount = 0;
  int currentPage = 1;
};
