#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Everything written to the trade or the quote socket: `parse()` returns the
// complete frame, header and body. An empty result means the payload cannot
// be framed (its body is too long for the header); nothing is then written.
class ISendable {
 public:
  virtual ~ISendable() = default;
  virtual QByteArray parse() const = 0;

  // Requests whose reply names them carry a message id. The trade socket
  // draws that id itself, unique among the requests awaiting a reply, and
  // frames the payload with it.
  virtual bool carriesMsgId() const { return false; }
  virtual QByteArray parseWithMsgId(qint64 msgId) const {
    Q_UNUSED(msgId);
    return parse();
  }

  // One line for the console; never holds a credential.
  virtual QString describe() const = 0;
};
