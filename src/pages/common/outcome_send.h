#pragma once

#include "pages/common/unknown_outcome.h"

#include <QObject>
#include <QPointer>

#include <functional>

class BaseResponse;

// How a form sends a request that must never be carried out twice (an option
// enquiry, an option order or its change, a movement of money or of a
// financing contract), with every rule of its outcome in one place:
//   - answered as of unknown outcome (ApiForms::orUnanswered: it may have
//     reached the broker without a readable reply), the form's busy state
//     ends, the form keeps what was typed, nothing is sent again by itself,
//     and the session's OutcomeBook tells the customer where to look, holds
//     that notice and reads that list until it reads;
//   - sent again to the same place before that list has read, it asks first
//     ("上一笔提交结果未知，可能已被受理，确定再次提交吗？"): "确定" sends,
//     anything else sends nothing and ends the busy state;
//   - a request that never left takes the form's own failure path with its
//     failure's text, as orUnanswered routes it: no notice held, no read, no
//     question afterwards.
// Deliveries are dropped once `context` (the form's controller, or the
// dialog that sends) is gone or closing.
//
//   sending_ = true;
//   update();
//   const OutcomeSend outcome(this, RecordPlace::kExchanges, [this] {
//     sending_ = false;
//     update();
//   });
//   outcome.send([this, request, outcome](OutcomeSend::Unanswered unknown) {
//     GoldenWithDropApi::exchangeCurrency(this, request, ok, outcome.refused(), std::move(unknown));
//   });
class OutcomeSend {
 public:
  using Unanswered = std::function<void()>;
  // Sends the request, with `unknown` as its unanswered path.
  using Send = std::function<void(Unanswered unknown)>;

  // `idle` ends the form's busy state (its flag cleared, the form redrawn).
  OutcomeSend(QObject* context, RecordPlace place, std::function<void()> idle);

  // Sends now, or once the customer said yes while the place awaits a read.
  void send(Send send) const;
  // The failure path of a request refused or never sent: the busy state
  // ends and the failure's text is told.
  std::function<void(const BaseResponse& failure)> refused() const;

  // Whether deliveries to `context` still run.
  static bool live(const QPointer<QObject>& context);

 private:
  QPointer<QObject> context_;
  RecordPlace place_;
  std::function<void()> idle_;
};
