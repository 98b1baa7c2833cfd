/*
 * Flattens the id list into one text, written beside the state.
 */
#include "services/bean/login/req_update_message.h"

#include <QStringList>

OrderedJsonMap ReqUpdateMessage::toJson() const {
  QStringList parts;
  parts.reserve(ids.size());
  for (qint64 id : ids) parts.append(QString::number(id));
  OrderedJsonMap out;
  // Ids 7 and 12 give "7,12"; no ids give an empty text.
  out.insert(QStringLiteral("id"), parts.join(u','));
  out.insert(QStringLiteral("state"), state);
  return out;
}
