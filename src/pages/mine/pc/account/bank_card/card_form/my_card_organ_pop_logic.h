#pragma once

#include "pages/mine/pc/account/bank_card/my_bank_card_state.h"
#include "router/qd_logic.h"
#include "services/bean/funds/req_organ_bank_card.h"

#include <QString>

#include <array>
#include <functional>

// The six texts of the corporate card form, in dialog order.
struct MyCardOrganPopState {
  enum Field { kAccountName = 0, kAccountNo, kBankName, kSwiftCode, kRoute, kAddress, kFieldCount };
  std::array<QString, kFieldCount> texts;
  bool isModify = false;
  std::optional<qint64> cardId;  // the edited card
};

// Controller of the corporate card form: filled from the edited card (the
// name from "bankAccount", the number from "cardNoEdit"), checks that every
// field holds more than blanks (the first empty one in dialog order is
// reported), then hands the request to the verification dialog.
class MyCardOrganPopLogic final : public QDLogic {
  Q_OBJECT
 public:
  struct FieldSpec {
    const char* labelKey;
    const char* hintKey;
  };
  static const std::array<FieldSpec, MyCardOrganPopState::kFieldCount>& fields();

  using OpenCode = std::function<void(const ReqOrganBankCard& request, bool isModify)>;

  MyCardOrganPopLogic(const MyBankCardState& cards, OpenCode openCode, QObject* parent = nullptr);

  MyCardOrganPopState* state() { return &state_; }
  void changeText(int field, const QString& text);
  void submit();
  // The request of the texts as they stand.
  ReqOrganBankCard request() const;

 Q_SIGNALS:
  void closeRequested();

 private:
  MyCardOrganPopState state_;
  OpenCode openCode_;
};
