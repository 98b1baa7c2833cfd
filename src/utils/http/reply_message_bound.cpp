/*
 * Shortens overlong message texts inside a decoded reply; a body that is no object passes
 * untouched.
 */
#include "utils/http/reply_message_bound.h"

#include "utils/common/grapheme_text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

void ReplyMessageBound::apply(QJsonValue& body) {
  if (!body.isObject()) return;
  QJsonObject reply = body.toObject();
  bool cut = false;
  for (const QString& key : {QStringLiteral("msg"), QStringLiteral("message")}) {
    const QJsonValue value = reply.value(key);
    if (!value.isString()) continue;
    const QString text = value.toString();
    if (text.size() <= kMaxUnits) continue;
    reply.insert(key, text.left(GraphemeText::unitsWithin(text, kMaxUnits)));
    cut = true;
  }
  // `reply` is a separate copy, so a cut takes effect only by writing it back.
  if (cut) body = reply;
}
