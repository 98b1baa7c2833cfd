/*
 * Posts statement and capital-flow queries with the overlay shown. The five flow lists pass
 * through one helper, because their replies are read into the same record type and only path and
 * request differ. The statement query and the bill request go to post directly, as they deliver
 * other types. Nothing is cached, so repeating a call sends a new request.
 */
#include "services/api/wallet_api.h"

#include "services/api/api_post.h"

using ApiPost::kOverlay;
using ApiPost::post;

namespace {

// Takes the body as a finished map rather than a request type, which lets ReqFundsFlow and
// ReqFundDividendFlow share it. Changing the record type here changes it for five lists.
void postFlow(QObject* context, const char* path, const OrderedJsonMap& params,
              WalletApi::Ok<RespFundTransferDetails> success, WalletApi::Error error) {
  post(context, path, kOverlay, params,
       ApiForms::replyRecord<RespFundTransferDetails>(std::move(success), std::move(error)));
}

}  // namespace

void WalletApi::getStatementList(QObject* context, const ReqStatement& request, Ok<RespStatement> success,
                                 Error error) {
  post(context, "FinanceAppAPI/trade/querysettlement", kOverlay, request.toJson(),
       ApiForms::replyRecord<RespStatement>(std::move(success), std::move(error)));
}

// Delivers the envelope only; the statement's content comes from getStatementList.
void WalletApi::sendBill(QObject* context, const ReqSendBill& request, Ok<BaseResponse> success, Error error) {
  post(context, "FinanceAppAPI/trade/sendBill", kOverlay, request.toJson(),
       ApiForms::envelope(std::move(success), std::move(error)));
}

// Path and method are the same for deposits and withdrawals, so the kind must be set in the
// request beforehand.
void WalletApi::getRechargeFlowList(QObject* context, const ReqFundsFlow& request, Ok<RespFundTransferDetails> success,
                                    Error error) {
  postFlow(context, "FinanceAppAPI/charge/queryUserCashFlow", request.toJson(), std::move(success), std::move(error));
}

void WalletApi::getTransferFlowList(QObject* context, const ReqFundsFlow& request, Ok<RespFundTransferDetails> success,
                                    Error error) {
  postFlow(context, "FinanceAppAPI/charge/queryUserTransfer", request.toJson(), std::move(success), std::move(error));
}

// The one flow list with its own request type; after toJson it follows the common route.
void WalletApi::getDividendFlowList(QObject* context, const ReqFundDividendFlow& request,
                                    Ok<RespFundTransferDetails> success, Error error) {
  postFlow(context, "FinanceAppAPI/charge/queryCashFlowEquity", request.toJson(), std::move(success), std::move(error));
}

// Queries a path under trade, not charge, yet the reply is read as the same flow record.
void WalletApi::getPnlFlowList(QObject* context, const ReqFundsFlow& request, Ok<RespFundTransferDetails> success,
                               Error error) {
  postFlow(context, "FinanceAppAPI/trade/queryTradeYk", request.toJson(), std::move(success), std::move(error));
}

void WalletApi::getFeeFlowList(QObject* context, const ReqFundsFlow& request, Ok<RespFundTransferDetails> success,
                               Error error) {
  postFlow(context, "FinanceAppAPI/trade/queryTradeSxf", request.toJson(), std::move(success), std::move(error));
}
