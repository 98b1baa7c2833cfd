/*
 * Computes the CRC-32 of a body and compares it with a given value.
 */
#include "crypto/frame_checksum.h"

#include "utils/common/crc32.h"

quint32 FrameChecksum::of(QByteArrayView body) { return CRC32::compute(body); }

bool FrameChecksum::matches(QByteArrayView body, quint32 written) { return of(body) == written; }
