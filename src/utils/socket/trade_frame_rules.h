#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// What the trade socket does with one received frame, decided from its type,
// status and body alone (no socket, no timers, no widgets), so that every
// rule is testable and fuzzable on its own.
struct TradeFrameOutcome {
  enum class Then {
    Nothing,
    RestartHeartbeat,  // the login was accepted
    DeliverReply,      // an order or cancel reply for the pending requests
    Reconnect,         // the connection is unusable
    Expiry,            // the login expired: the sign-out sequence
  };

  Then then = Then::Nothing;
  QString toast;                // shown as is; empty for none
  bool dismissLoading = false;  // a failure toast first brings a loading overlay down
  bool orderRefresh = false;    // debounced refresh events
  bool positionRefresh = false;
  bool assetRefresh = false;
  bool messageRefresh = false;       // fired at once
  bool rqChange = false;             // fired at once
  bool marginRateChange = false;     // fired at once
  std::optional<qint64> replyMsgId;  // the reply's msgId when its body decoded
};

class TradeFrameRules {
 public:
  static const QString kNetworkFailure;
  static const QString kServiceError;
  static const QString kLoginExpired;

  static TradeFrameOutcome decide(quint8 type, quint8 status, QByteArrayView body);

 private:
  static void byType(quint8 type, QByteArrayView body, TradeFrameOutcome& outcome);
  static QString orderToast(QByteArrayView body);
  static QString lendingToast(QByteArrayView body);
};
