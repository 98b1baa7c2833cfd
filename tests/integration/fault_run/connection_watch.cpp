/*
 * Times how long the broker's side has stayed as it is and sets the indicator's text against that,
 * adding at most one violation per unchanged stretch.
 */
#include "integration/fault_run/connection_watch.h"

namespace {

const QString kConnected = QStringLiteral("已连接");
const QString kNetworkError = QStringLiteral("网络异常");

}  // namespace

void ConnectionWatch::observe(qint64 nowMs, Side broker, const QString& indicator) {
  if (since_ < 0 || !(broker == side_)) {
    since_ = nowMs;
    side_ = broker;
    reported_ = false;
  }
  const bool up = side_.up();
  const qint64 lasted = nowMs - since_;
  // Latency stretches the up bound alone. With the defaults, down for 17000 ms still passes and
  // 17001 ms is late.
  const bool late = up ? lasted > kShowLagMs + latencyMs_ : lasted > downBoundMs_ + kShowLagMs;
  const QString expected = up ? kConnected : kNetworkError;
  if (!late || reported_ || indicator == expected) return;
  reported_ = true;
  violations << QStringLiteral(
                    "the broker's side %1 for %2 ms (trade connection %3, quote connection %4), "
                    "the indicator says \"%5\"")
                    .arg(up ? QStringLiteral("up") : QStringLiteral("down"))
                    .arg(lasted)
                    .arg(side_.trade)
                    .arg(side_.quote)
                    .arg(indicator);
}
