/*
 * Serves bytes held in memory as a read-only device and remembers once any were read, after which
 * seek refuses to go back.
 */
#include "utils/http/single_send_body.h"

#include <cstring>

SingleSendBody::SingleSendBody(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes_(std::move(bytes)) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SingleSendBody::seek(qint64 pos) {
  if (handedOut_ && pos < this->pos()) return false;
  return QIODevice::seek(pos);
}

qint64 SingleSendBody::readData(char* data, qint64 maxSize) {
  // With 10 bytes, position 8 and maxSize 4, this gives 2.
  const qint64 count = qBound<qint64>(0, bytes_.size() - pos(), maxSize);
  if (count == 0) return 0;
  std::memcpy(data, bytes_.constData() + pos(), size_t(count));
  handedOut_ = true;
  return count;
}

qint64 SingleSendBody::writeData(const char*, qint64) { return -1; }
