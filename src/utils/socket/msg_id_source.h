#pragma once

#include <QtGlobal>

#include <functional>

// Where the message ids of orders and cancels come from: a pseudo-random
// number in [0, kMsgIdBound). Tests inject a fixed sequence.
using MsgIdSource = std::function<qint64()>;

inline constexpr qint64 kMsgIdBound = 10'000'000;

// A non-cryptographic generator over [0, kMsgIdBound).
MsgIdSource defaultMsgIdSource();
