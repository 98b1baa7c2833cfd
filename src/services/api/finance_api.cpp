/*
 * Sends each finance operation as one POST and picks the reply form by what the caller gets back:
 * a record, a list, the raw data or the envelope. Four of the submitting operations also take an
 * unanswered callback, which lets the caller tell a refused request from one whose outcome is
 * unknown. The record list has its own completion, more lenient than the shared list form. Nothing
 * is kept between calls, as the callbacks move into the completion.
 */
#include "services/api/finance_api.h"

#include "services/api/api_post.h"

using ApiPost::kNoOverlay;
using ApiPost::kOverlay;
using ApiPost::post;

namespace {

// The records list of a successful reply: empty unless the data is a list;
// an element that is not a map fails the reply.
HttpManager::Completion financeRecords(FinanceApi::Ok<QList<FinanceRecordModel>> ok, FinanceApi::Error error) {
  return [ok = std::move(ok), error = std::move(error)](const QJsonValue& result) {
    const BaseResponse envelope = ApiForms::envelopeOf(result);
    if (!CommonApi::isBusinessOK(envelope)) return ApiForms::fail(error, envelope);
    QList<FinanceRecordModel> records;
    // ApiForms::dataList would fail a reply whose data is null or a map; here the list just stays
    // empty and success runs. Data of [map, 5] still fails, because 5 is not a map.
    if (envelope.data.isArray()) {
      std::optional<QList<FinanceRecordModel>> built = ApiForms::buildList<FinanceRecordModel>(envelope.data);
      // buildList gives up at the first bad element, so the caller never sees a shortened list.
      if (!built) return ApiForms::fail(error, ApiForms::recordFailure());
      records = std::move(*built);
    }
    if (ok) ok(records);
  };
}

}  // namespace

// Needs a map as data: a reply with code "0" but null data goes to error with the record failure
// envelope, not to success.
void FinanceApi::getLFinanceConfigure(QObject* context, Ok<FinanceConfigureModel> success, Error error) {
  post(context, "FinanceAppAPI/userApplyRecord/recordPullList", kNoOverlay, {},
       ApiForms::dataRecord<FinanceConfigureModel>(std::move(success), std::move(error)));
}

// The overlay is the caller's choice here, so the same query can also run without covering the
// page.
void FinanceApi::getLFinanceList(QObject* context, const OrderedJsonMap& params, Ok<QList<FinanceRecordModel>> success,
                                 bool loading, Error error) {
  post(context, "FinanceAppAPI/userApplyRecord/queryRecord", loading, params,
       financeRecords(std::move(success), std::move(error)));
}

// A readable refusal, say code "500", still goes to error. unanswered means the application may
// have been saved, so the caller should find out its state before sending it again.
void FinanceApi::commitFinanceApply(QObject* context, const OrderedJsonMap& params, Ok<BaseResponse> success,
                                    Error error, Unanswered unanswered) {
  post(context, "FinanceAppAPI/userApplyRecord/saveRecord", kNoOverlay, params,
       ApiForms::envelopeOrUnanswered(std::move(success), std::move(error), std::move(unanswered)));
}

void FinanceApi::financeNoRemind(QObject* context, const OrderedJsonMap& params, Ok<BaseResponse> success,
                                 Error error) {
  post(context, "FinanceAppAPI/userApplyRecord/levelRecordNotRemind", kOverlay, params,
       ApiForms::envelope(std::move(success), std::move(error)));
}

// Sends no parameters of its own, only the common ones that are added to each POST.
void FinanceApi::financeStopDialog(QObject* context, Ok<FinanceStopBookModel> success, Error error) {
  post(context, "FinanceAppAPI/userApplyRecord/queryStopLevelDetail", kNoOverlay, {},
       ApiForms::dataRecord<FinanceStopBookModel>(std::move(success), std::move(error)));
}

// orUnanswered tests the reach before the result is read, so when unanswered runs, neither success
// nor error does. Its return type also selects the overload of post that reports the reach; a
// plain dataValue would lose that information.
void FinanceApi::submitStopFinanceContact(QObject* context, Ok<QJsonValue> success, Error error,
                                          Unanswered unanswered) {
  post(context, "FinanceAppAPI/userApplyRecord/stopLevelRecord", kNoOverlay, {},
       ApiForms::orUnanswered(ApiForms::dataValue(std::move(success), std::move(error)), std::move(unanswered)));
}

// Shares its record type with financeStopDialog and financeAgreementContent, so a change to how
// FinanceStopBookModel is read affects all three replies.
void FinanceApi::getFinanceStopAgreement(QObject* context, const OrderedJsonMap& params,
                                         Ok<FinanceStopBookModel> success, Error error) {
  post(context, "FinanceAppAPI/userApplyRecord/queryHisSignRecord", kNoOverlay, params,
       ApiForms::dataRecord<FinanceStopBookModel>(std::move(success), std::move(error)));
}

void FinanceApi::financeAgreementContent(QObject* context, const OrderedJsonMap& params,
                                         Ok<FinanceStopBookModel> success, Error error) {
  post(context, "FinanceAppAPI/userApplyRecord/signLevelRecordDetail", kNoOverlay, params,
       ApiForms::dataRecord<FinanceStopBookModel>(std::move(success), std::move(error)));
}

// The data is passed on unread, whatever its JSON type, so the caller has to test the value before
// using it as a date.
void FinanceApi::getLastTradeDay(QObject* context, const OrderedJsonMap& params, Ok<QJsonValue> success, Error error) {
  post(context, "FinanceAppAPI/userApplyRecord/queryLastTradeDate", kNoOverlay, params,
       ApiForms::dataValue(std::move(success), std::move(error)));
}

// Without an unanswered callback, a signature whose reply was lost is reported through error, just
// like a refused one.
void FinanceApi::confirmFinanceSign(QObject* context, const OrderedJsonMap& params, Ok<QJsonValue> success, Error error,
                                    Unanswered unanswered) {
  post(context, "FinanceAppAPI/userApplyRecord/confirmSignLevelRecord", kNoOverlay, params,
       ApiForms::orUnanswered(ApiForms::dataValue(std::move(success), std::move(error)), std::move(unanswered)));
}

void FinanceApi::submitFinanceWayAndProportion(QObject* context, const OrderedJsonMap& params, Ok<QJsonValue> success,
                                               Error error, Unanswered unanswered) {
  post(context, "FinanceAppAPI/userApplyRecord/changeContractRate", kNoOverlay, params,
       ApiForms::orUnanswered(ApiForms::dataValue(std::move(success), std::move(error)), std::move(unanswered)));
}

// Has no unanswered callback: a lost reply arrives at error, so error alone does not prove that
// the server did nothing. The same holds for changeRenewWay.
void FinanceApi::submitFinanceAmount(QObject* context, Ok<QJsonValue> success, Error error) {
  post(context, "FinanceAppAPI/userApplyRecord/changeContractMoney", kOverlay, {},
       ApiForms::dataValue(std::move(success), std::move(error)));
}

void FinanceApi::changeRenewWay(QObject* context, const OrderedJsonMap& params, Ok<QJsonValue> success, Error error) {
  post(context, "FinanceAppAPI/userApplyRecord/renewalLevelRecord", kOverlay, params,
       ApiForms::dataValue(std::move(success), std::move(error)));
}
