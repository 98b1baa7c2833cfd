#pragma once

class QJsonValue;

// A reply's message ("msg", or "message") is only ever shown, and no view
// shows more than a few lines of it: one of megabytes is cut to its first
// kMaxUnits UTF-16 units, between characters, where a large body is decoded
// (on a worker), so that reading the envelope on the interface thread never
// converts megabytes of text. A shorter message and any other member are
// left as they are.
namespace ReplyMessageBound {

inline constexpr int kMaxUnits = 16 * 1024;

void apply(QJsonValue& body);

}  // namespace ReplyMessageBound
