#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One enquiry of the inquiry list, or one quote item of an enquiry. The
// integer keys must hold integers, or the record does not read. `quoteItems`
// and `isExpand` live on the client only.
struct InquiryInfo {
  qint64 id = 0;
  qint64 uids = 0;
  qint64 inquiryUid = 0;
  qint64 stockId = 0;
  QString principal;
  QString structs;
  QString timeLimit;
  qint64 optionStyle = 0;
  qint64 optionCate = 0;
  QString remark;
  QString exerciseDate;
  QString createDate;
  qint64 status = 0;
  qint64 isOrder = 0;
  QString stockName;
  QString stockCode;
  QString innerCode;
  qint64 marketType = 0;
  QString statusStr;
  QString optionStyleStr;
  QString optionCateStr;
  QString targetName;
  QString optionRate;
  QString userName;
  QString account;
  QString cny;
  QString replyDate;
  QString orderStateStr;
  qint64 orderState = 0;

  QList<InquiryInfo> quoteItems;
  bool isExpand = false;

  static std::optional<InquiryInfo> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;
};
