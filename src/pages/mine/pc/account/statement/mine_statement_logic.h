#pragma once

#include "pages/mine/pc/account/statement/mine_statement_state.h"
#include "router/qd_logic.h"

#include <QDate>

#include <memory>

class BaseResponse;
struct RespStatement;

// Controller of the statements dialog: lists the statements of the range
// (the last 29 days at first) and has one mailed. A picked range below 30
// whole days is taken and listed at once. Owned by its dialog: a reply after
// the dialog went touches nothing.
class MineStatementLogic : public QDLogic {
  Q_OBJECT
 public:
  static constexpr int kDefaultDays = 29;

  explicit MineStatementLogic(MineStatementState* state = new MineStatementState(), QObject* parent = nullptr);
  ~MineStatementLogic() override;

  MineStatementState* state() const { return state_.get(); }

  void onInit() override { getStatementList(); }
  void getStatementList();
  // Answers whether the range was taken (and queried).
  bool updateTime(const QDate& start, const QDate& end);
  // Mails the statement of row `index`.
  void sendModel(int index);

  // "yyyy-MM-dd - yyyy-MM-dd", as the date box shows the range.
  QString dateText() const;

 Q_SIGNALS:
  void rangeChanged();
  void listChanged();

 private:
  std::unique_ptr<MineStatementState> state_;
};
