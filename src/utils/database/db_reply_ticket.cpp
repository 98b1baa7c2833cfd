#include "utils/database/db_reply_ticket.h"

#include <QMutex>
#include <QObject>
#include <QSet>

namespace {

// Tickets are made and ended on the loop's thread; the lock only keeps a
// stray end elsewhere from corrupting the set.
QMutex& ticketLock() {
  static QMutex lock;
  return lock;
}

QSet<const DbReplyTicket*>& liveTickets() {
  static QSet<const DbReplyTicket*> tickets;
  return tickets;
}

}  // namespace

DbReplyTicket::DbReplyTicket(QObject* context) : context_(context), owned_(context != nullptr) {
  const QMutexLocker locker(&ticketLock());
  liveTickets().insert(this);
}

DbReplyTicket::~DbReplyTicket() {
  const QMutexLocker locker(&ticketLock());
  liveTickets().remove(this);
}

int DbReplyTicket::onTheirWay() {
  const QMutexLocker locker(&ticketLock());
  return int(liveTickets().size());
}

int DbReplyTicket::toBareContexts() {
  const QMutexLocker locker(&ticketLock());
  int count = 0;
  for (const DbReplyTicket* ticket : std::as_const(liveTickets())) {
    if (!ticket->owned_)
      ++count;
    else if (const QObject* context = ticket->context_.data())
      count += context->metaObject() == &QObject::staticMetaObject ? 1 : 0;
  }
  return count;
}
