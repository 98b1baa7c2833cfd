/*
 * Draws message ids from Qt's global generator, which threads may share.
 */
#include "utils/socket/msg_id_source.h"

#include <QRandomGenerator>

MsgIdSource defaultMsgIdSource() {
  return [] { return qint64(QRandomGenerator::global()->bounded(quint32(kMsgIdBound))); };
}
