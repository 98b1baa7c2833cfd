#pragma once

#include "pages/mine/pc/account/bank_card/email_code/card_email_logic.h"

// The deletion's verification: unbinds the card with the typed code.
class EmailVefLogic final : public CardEmailLogic {
 public:
  // `cardId`: the selected card; `email`: the address the card tab read.
  EmailVefLogic(qint64 cardId, const QString& email, QObject* parent = nullptr);

  qint64 cardId() const { return cardId_; }

 protected:
  void post(const QString& code) override;

 private:
  qint64 cardId_;
};
