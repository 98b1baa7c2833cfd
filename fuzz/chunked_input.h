#pragma once

#include "fuzz_input.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// Splits a fuzz input into the chunks a socket would deliver. The stream is
// taken from the front of the input and each chunk length from its back, so
// a plain byte stream (the seed corpus) is a meaningful input as it stands
// and the fuzzer still chooses every chunk boundary.
inline QList<QByteArray> chunksOf(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  QList<QByteArray> chunks;
  while (input.remainingBytes() > 0) {
    const size_t length = input.integralInRange<size_t>(1, input.remainingBytes());
    const std::string bytes = input.bytesAsString(length);
    chunks.append(QByteArray(bytes.data(), qsizetype(bytes.size())));
  }
  return chunks;
}

inline QByteArray joined(const QList<QByteArray>& chunks) {
  QByteArray all;
  for (const QByteArray& chunk : chunks) all += chunk;
  return all;
}

// A broken invariant is a finding: stop so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)           \
  do {                                  \
    if (!(condition)) __builtin_trap(); \
  } while (false)
