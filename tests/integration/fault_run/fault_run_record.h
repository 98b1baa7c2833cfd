#pragma once

#include <QList>
#include <QString>

// What the customer did in the fault run and what the window told, with
// the moments (the run's clock) they happened at: the material of the
// checks (fault_run_checks.h).
struct FaultRunRecord {
  // An order sent from the order form or a cancel run from the orders list,
  // one at a time as the loading indicator lets a customer.
  struct Request {
    enum class Kind { Order, Cancel };
    Kind kind = Kind::Order;
    qint64 userId = 0;
    qint64 quantity = 0;  // an order's: unique in the run, it names the order at the broker
    qint64 orderNo = 0;   // a cancel's order
    qint64 sentAtMs = 0;
    int firstNotice = 0;  // notices from here on answer it, until the next request's
    int episode = 0;
  };
  // A toast, or a message dialog's text.
  struct Notice {
    QString text;
    qint64 atMs = 0;
  };

  QList<Request> requests;
  QList<Notice> notices;
};
