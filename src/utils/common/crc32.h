#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// CRC-32/ISO-HDLC (the checksum of zlib and IEEE 802.3) of trade-socket
// frame bodies: reflected 0xEDB88320, initial and final XOR 0xFFFFFFFF.
class CRC32 {
 public:
  // No bytes give 0; "123456789" gives 0xCBF43926.
  static quint32 compute(QByteArrayView bytes);
};
