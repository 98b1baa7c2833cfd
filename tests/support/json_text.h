#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

// JSON text of the record tests: the object a reply text holds, and the
// success envelope around a list of records.
inline QJsonObject jsonObject(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

inline QByteArray listReply(const QByteArray& items) { return R"({"code":"0","msg":"ok","data":[)" + items + "]}"; }
