#pragma once

#include "pages/mine/pc/account/bank_card/bank_card_sources.h"
#include "pages/mine/pc/account/bank_card/email_code/card_email_logic.h"
#include "services/bean/funds/req_bank_card.h"
#include "services/bean/funds/req_organ_bank_card.h"

#include <variant>

// The save's verification: reads the stored user's address when it starts,
// then saves the personal or corporate card with the typed code. Only a
// personal save toasts "修改成功" or "添加成功".
class MyEmailCodeLogic final : public CardEmailLogic {
 public:
  using Request = std::variant<ReqBankCard, ReqOrganBankCard>;

  MyEmailCodeLogic(Request request, bool isModify, BankCardSources sources = BankCardSources::real(),
                   QObject* parent = nullptr);

  void onInit() override;
  bool isOrgan() const { return std::holds_alternative<ReqOrganBankCard>(request_); }
  const Request& request() const { return request_; }

 protected:
  void post(const QString& code) override;
  QString successToastKey() const override;

 private:
  Request request_;
  BankCardSources sources_;
};
