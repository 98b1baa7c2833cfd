#pragma once

#include "pages/mine/pc/finance/finance_ahead_over_state.h"
#include "pages/mine/pc/finance/finance_record_openers.h"
#include "router/qd_logic.h"

#include <functional>
#include <memory>

// Controller of the signing of an early termination: the two boxes, the
// letter behind the link and the confirmation. Owned by its dialog, so that
// every opening starts with both boxes clear. `openLetter` shows a letter
// over the dialog (empty: none).
class FinanceAheadOverLogic : public QDLogic {
  Q_OBJECT
 public:
  using LetterOpener = std::function<void(const FinanceStopBookModel& book)>;

  explicit FinanceAheadOverLogic(qint64 applyId, LetterOpener openLetter = {});
  ~FinanceAheadOverLogic() override;

  FinanceAheadOverState* state() const { return state_.get(); }
  qint64 applyId() const { return applyId_; }
  bool isSending() const { return sending_; }

  void getProtocolOne(bool ticked);
  void getProtocolTwo(bool ticked);
  // The letter of the contract; the boxes stay as they are.
  void signLevelRecordDetail();
  // "同意并确认": box one must be ticked; `done` hears how the request ended.
  void confirmSignLevelRecord(FinanceDone done);

 Q_SIGNALS:
  void changed();

 private:
  std::unique_ptr<FinanceAheadOverState> state_;
  qint64 applyId_;
  LetterOpener openLetter_;
  bool sending_ = false;
};
