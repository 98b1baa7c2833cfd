#pragma once

#include <QByteArray>
#include <QIODevice>

// A POST body the network stack can hand out once only. The stack sends a
// request again on a new connection when the first one closed before its
// answer; the server may have carried the first one out (an order, a
// transfer), so such a request must fail instead: rewinding this body after
// any of it was read is refused, and the reply then ends with
// QNetworkReply::ContentReSendError.
class SingleSendBody : public QIODevice {
 public:
  SingleSendBody(QByteArray bytes, QObject* parent = nullptr);

  bool isSequential() const override { return false; }
  qint64 size() const override { return bytes_.size(); }
  // False for a move back once any byte was handed out.
  bool seek(qint64 pos) override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  QByteArray bytes_;
  bool handedOut_ = false;
};
