/*
 * Declares the wallet queries around two callback aliases, so a signature shows its reply type and
 * little else. The flow lists return one common record, which lets a single table serve them,
 * while statements have their own.
 */
#pragma once

#include "services/api/api_forms.h"
#include "services/bean/finance/req_fund_dividend_flow.h"
#include "services/bean/finance/req_funds_flow.h"
#include "services/bean/finance/resp_fund_transfer_details.h"
#include "services/bean/funds/req_send_bill.h"
#include "services/bean/funds/req_statement.h"
#include "services/bean/funds/resp_statement.h"

#include <QObject>

// REST operations of statements and the capital-flow lists. All show the
// loading indicator.
class WalletApi {
 public:
  // No instance is needed, as the functions are static.
  WalletApi() = delete;

  using Error = ApiForms::ErrorCallback;
  // Names the success callback by what it receives: Ok<RespStatement> takes a statement.
  template <typename T>
  using Ok = ApiForms::Callback<T>;

  static void getStatementList(QObject* context, const ReqStatement& request, Ok<RespStatement> success, Error error);
  // The callback reports the server's answer to the request, not the delivery of the bill.
  static void sendBill(QObject* context, const ReqSendBill& request, Ok<BaseResponse> success, Error error);
  // Deposits ("type" 3) and withdrawals ("type" 4).
  static void getRechargeFlowList(QObject* context, const ReqFundsFlow& request, Ok<RespFundTransferDetails> success,
                                  Error error);
  // Transfers have their own path, so they do not appear through a type given to
  // getRechargeFlowList.
  static void getTransferFlowList(QObject* context, const ReqFundsFlow& request, Ok<RespFundTransferDetails> success,
                                  Error error);
  // Needs ReqFundDividendFlow; a ReqFundsFlow prepared for the other lists does not fit.
  static void getDividendFlowList(QObject* context, const ReqFundDividendFlow& request,
                                  Ok<RespFundTransferDetails> success, Error error);
  // Shares request and record types with the fee list, so the method chosen is what separates the
  // two.
  static void getPnlFlowList(QObject* context, const ReqFundsFlow& request, Ok<RespFundTransferDetails> success,
                             Error error);
  static void getFeeFlowList(QObject* context, const ReqFundsFlow& request, Ok<RespFundTransferDetails> success,
                             Error error);
};
