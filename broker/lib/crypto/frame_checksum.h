#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The check the trade server makes on every client frame: the CRC-32 the
// client wrote must match the one of the body it sent.
class FrameChecksum {
 public:
  static quint32 of(QByteArrayView body);
  static bool matches(QByteArrayView body, quint32 written);
};
