#pragma once

#include <QHash>
#include <QList>
#include <QString>

// What the customer did in the fault run and what the window told, with
// the moments (the run's clock) they happened at, and when the broker
// received each request: the material of the checks (fault_run_checks.h).
struct FaultRunRecord {
  // An order or a cancel: sent from the order form or the orders list, one
  // at a time as the loading indicator lets a customer, or written to the
  // trade socket in a burst beside them (answered to its own handler).
  struct Request {
    enum class Kind { Order, Cancel };
    Kind kind = Kind::Order;
    qint64 userId = 0;
    qint64 quantity = 0;  // an order's: unique in the run, it names the order at the broker
    qint64 orderNo = 0;   // a cancel's order
    qint64 sentAtMs = 0;
    int firstNotice = 0;  // notices from here on answer it, until the next request's
    int episode = 0;
    // The broker's acceptance was in the client's buffers, unread, when the
    // client gave the request up: it must be shown as accepted late.
    bool acceptanceOnItsWay = false;
  };
  // A toast, or a message dialog's text.
  struct Notice {
    QString text;
    qint64 atMs = 0;
  };
  // A request of a burst and what its handler got: the texts a form shows
  // for the same answer (accepted, the server's reason, not sent, unknown).
  struct Direct {
    Request request;
    int answers = 0;
    QString answer;
    qint64 answeredAtMs = -1;
    qint64 replyOrderId = 0;  // the order the reply names (0: none)
  };

  QList<Request> requests;  // the window's
  QList<Notice> notices;
  QList<Direct> direct;
  // The reasons the broker was told to refuse with: orders by quantity,
  // cancels by their order.
  QHash<qint64, QString> orderRefusals;
  QHash<qint64, QString> cancelRefusals;
  // When the broker received each order (by quantity) and each cancel (by
  // its order): stamped before any answer is recorded, so that one received
  // before an answer never counts as after it.
  QHash<qint64, QList<qint64>> ordersReceivedAt;
  QHash<qint64, QList<qint64>> cancelsReceivedAt;
};
