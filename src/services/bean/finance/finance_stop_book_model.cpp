/*
 * Reads the figures of an early termination, mixing required numbers, texts with an empty default
 * and one value of free type.
 */
#include "services/bean/finance/finance_stop_book_model.h"

#include "services/bean/common/base_response.h"
#include "services/bean/common/json_field_reader.h"

std::optional<FinanceStopBookModel> FinanceStopBookModel::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  FinanceStopBookModel book;
  book.currentMoney = in.requiredNumber(QStringLiteral("currentMoney"));
  book.penaltyInterest = BaseResponse::valueText(in.value(QStringLiteral("penaltyInterest")));
  book.drawTotal = in.requiredNumber(QStringLiteral("drawTotal"));
  book.realName = in.text(QStringLiteral("realName"), QString());
  book.stopDate = in.text(QStringLiteral("stopDate"), QString());
  // The result is dropped on purpose of the check alone: a wrong type makes ok() false and rejects
  // the book.
  in.integer(QStringLiteral("stopApplyId"));
  if (!in.ok()) return std::nullopt;
  return book;
}
