/*
 * Keeps the picked way and sends it for a contract, one request at a time.
 */
#include "pages/mine/pc/finance/finance_expire_way_logic.h"

#include "services/api/finance_api.h"
#include "utils/seams/toast.h"

FinanceExpireWayLogic::FinanceExpireWayLogic() : state_(std::make_unique<FinanceExpireWayState>()) {}

FinanceExpireWayLogic::~FinanceExpireWayLogic() = default;

int FinanceExpireWayLogic::shownWay(const FinanceRecordModel& record) const {
  // With a renewalType of 1 and no pick this gives 1; after getChange(2) it gives 2.
  return state_->partIndex != -1 ? state_->partIndex : int(record.renewalType);
}

void FinanceExpireWayLogic::getChange(int way) {
  state_->partIndex = way;
  Q_EMIT changed();
}

void FinanceExpireWayLogic::renewalLevelRecord(const FinanceRecordModel& record, std::function<void(int way)> onDone) {
  // A call made while a request is running is dropped, without calling its onDone. Both replies
  // clear the flag, so a failed request can be sent again.
  if (sending_) return;
  sending_ = true;
  // Fixed before sending, so onDone reports the way that was sent even if the pick changes
  // meanwhile.
  const int way = shownWay(record);
  FinanceApi::changeRenewWay(this, OrderedJsonMap{{QStringLiteral("id"), record.id}, {QStringLiteral("types"), way}},
                             bound([this, way, onDone](const QJsonValue&) {
                               sending_ = false;
                               if (onDone) onDone(way);
                             }),
                             bound([this](const BaseResponse& failure) {
                               sending_ = false;
                               Seams::toast().toast(failure.msg);
                             }));
}
