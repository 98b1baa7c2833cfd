#pragma once

#include <QByteArray>

// gzip compression of reply bodies, for the switch that answers compressed.
class GzipBody {
 public:
  static QByteArray compress(const QByteArray& body);
};
