/*
 * Moves one financing contract between JSON and its struct. fromJson pulls the keys through one
 * JsonFieldReader, whose failure state is examined once at the end, and toJson writes the same
 * keys back. Two members break the symmetry: isSelected is touched by neither, so a freshly read
 * record is unselected, and enRealCash is written as text whatever type it arrived in.
 */
#include "services/bean/finance/finance_record_model.h"

#include "services/bean/common/base_response.h"
#include "services/bean/common/json_field_reader.h"

std::optional<FinanceRecordModel> FinanceRecordModel::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  FinanceRecordModel r;
  // The required calls return plain values even when they fail, so `r` cannot be relied on until
  // ok() has been tested below.
  r.id = in.requiredInteger(QStringLiteral("id"));
  r.businessType = in.requiredText(QStringLiteral("businessType"));
  r.accountNo = in.requiredText(QStringLiteral("accountNo"));
  r.leverRate = in.requiredText(QStringLiteral("leverRate"));
  r.yearRate = in.requiredText(QStringLiteral("yearRate"));
  r.closeLine = in.requiredText(QStringLiteral("closeLine"));
  r.warnLine = in.requiredText(QStringLiteral("warnLine"));
  r.effectMonth = in.requiredText(QStringLiteral("effectMonth"));
  r.takeEffectDate = in.requiredText(QStringLiteral("takeEffectDate"));
  r.expireDate = in.requiredText(QStringLiteral("expireDate"));
  r.status = in.requiredText(QStringLiteral("status"));
  r.statusVal = in.requiredText(QStringLiteral("statusVal"));
  r.applyDate = in.requiredText(QStringLiteral("applyDate"));
  r.enCreditCash = in.requiredNumber(QStringLiteral("enCreditCash"));
  // Takes the raw value instead of a typed read, so neither a number nor a text here rejects the
  // record, whereas enCreditCash above must be a number. A missing key is stored as "null" and
  // toJson then writes that word as a text.
  r.enRealCash = BaseResponse::valueText(in.value(QStringLiteral("enRealCash")));
  r.enCreditCashCurrency = in.requiredText(QStringLiteral("enCreditCashCurrency"));
  r.enRealCashCurrency = in.requiredText(QStringLiteral("enRealCashCurrency"));
  r.stopCheckDate = in.requiredText(QStringLiteral("stopCheckDate"));
  r.stopSubmitDate = in.requiredText(QStringLiteral("stopSubmitDate"));
  // This flag and the two integers after it are stored as received, with no range check; their
  // meaning is left to the users of the record.
  r.changeContractButton = in.requiredInteger(QStringLiteral("changeContractButton"));
  r.stopContractButton = in.requiredInteger(QStringLiteral("stopContractButton"));
  r.renewalType = in.requiredInteger(QStringLiteral("renewalType"));
  r.renewalTypeStr = in.requiredText(QStringLiteral("renewalTypeStr"));
  // A new read has to go above this test, otherwise its failure would pass unnoticed.
  if (!in.ok()) return std::nullopt;
  return r;
}

// A new JSON member needs a line here as well as in fromJson. Since operator== also compares
// isSelected, two records that give the same JSON can still be unequal.
OrderedJsonMap FinanceRecordModel::toJson() const {
  return OrderedJsonMap{{QStringLiteral("id"), id},
                        {QStringLiteral("businessType"), businessType},
                        {QStringLiteral("accountNo"), accountNo},
                        {QStringLiteral("leverRate"), leverRate},
                        {QStringLiteral("yearRate"), yearRate},
                        {QStringLiteral("closeLine"), closeLine},
                        {QStringLiteral("warnLine"), warnLine},
                        {QStringLiteral("effectMonth"), effectMonth},
                        {QStringLiteral("takeEffectDate"), takeEffectDate},
                        {QStringLiteral("expireDate"), expireDate},
                        {QStringLiteral("status"), status},
                        {QStringLiteral("statusVal"), statusVal},
                        {QStringLiteral("applyDate"), applyDate},
                        {QStringLiteral("enCreditCash"), enCreditCash},
                        {QStringLiteral("enRealCash"), enRealCash},
                        {QStringLiteral("enCreditCashCurrency"), enCreditCashCurrency},
                        {QStringLiteral("enRealCashCurrency"), enRealCashCurrency},
                        {QStringLiteral("stopCheckDate"), stopCheckDate},
                        {QStringLiteral("stopSubmitDate"), stopSubmitDate},
                        {QStringLiteral("changeContractButton"), changeContractButton},
                        {QStringLiteral("stopContractButton"), stopContractButton},
                        {QStringLiteral("renewalType"), renewalType},
                        {QStringLiteral("renewalTypeStr"), renewalTypeStr}};
}
