#include "services/bean/finance/fund_details_info.h"

#include "services/bean/common/json_field_reader.h"

// The reader's failure flag is ignored on purpose: a member of the wrong type
// reads as nothing, which is what an odd field of a row should show.
FundDetailsInfo FundDetailsInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  FundDetailsInfo row;
  row.status = in.integer(QStringLiteral("status"));
  row.statusStr = in.text(QStringLiteral("statusStr"));
  row.type = in.integer(QStringLiteral("type"));
  row.typestr = in.text(QStringLiteral("typestr"));
  row.createDate = in.text(QStringLiteral("createDate"));
  row.currency = in.text(QStringLiteral("currency"));
  row.money = in.text(QStringLiteral("money"));
  row.targetAccount = in.text(QStringLiteral("targetAccount"));
  row.sourceAccount = in.text(QStringLiteral("sourceAccount"));
  row.orderNo = in.text(QStringLiteral("orderNo"));
  row.dealNo = in.text(QStringLiteral("dealNo"));
  row.tradeTime = in.text(QStringLiteral("tradeTime"));
  row.mark = in.text(QStringLiteral("mark"));
  row.stockName = in.text(QStringLiteral("stockName"));
  row.stockCode = in.text(QStringLiteral("stockCode"));
  row.targetMoney = in.text(QStringLiteral("targetMoney"));
  row.direction = in.integer(QStringLiteral("direction"));
  row.checkdate = in.text(QStringLiteral("checkdate"));
  row.targetCurrency = in.text(QStringLiteral("targetCurrency"));
  return row;
}
