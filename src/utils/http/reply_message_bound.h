#pragma once

class QJsonValue;

// A reply's message ("msg", or "message") is only ever shown, and no view
// shows more than a few lines of it: a longer one is cut to its first
// kMaxUnits UTF-16 units, between characters, whatever the body's size:
// where a large body is decoded (on a worker), so that reading the envelope
// on the interface thread never converts megabytes of text, and before a
// small body or a refused download's reaches its caller (after the console
// printed it). A shorter message and any other member are left as they are.
namespace ReplyMessageBound {

inline constexpr int kMaxUnits = 16 * 1024;

void apply(QJsonValue& body);

}  // namespace ReplyMessageBound
