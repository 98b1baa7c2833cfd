#pragma once

#include <QPointer>

class QObject;

// Stands for one database reply on its way to its callback: asked for and
// neither delivered nor dropped yet (its job queued or running on the worker,
// or its result queued back to the loop). DBManager gives one to every
// operation, held by the callback's wrapper, so it ends when the delivery
// ran or was let go. Tests end with none: a reply left on its way lands in
// the next test, or writes into a test's locals after they are gone.
class DbReplyTicket {
 public:
  explicit DbReplyTicket(QObject* context);
  ~DbReplyTicket();
  DbReplyTicket(const DbReplyTicket&) = delete;
  DbReplyTicket& operator=(const DbReplyTicket&) = delete;

  // Every reply on its way.
  static int onTheirWay();
  // Those going to a caller's own callback: under a bare QObject (what a
  // caller makes to bound its deliveries) or under no context at all. The
  // client's controllers and views are objects of their own classes and
  // drop theirs when they close.
  static int toBareContexts();

 private:
  QPointer<QObject> context_;
  bool owned_;
};
