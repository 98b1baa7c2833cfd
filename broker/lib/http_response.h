#pragma once

#include "http_request.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QObject>
#include <QPointer>

// What a route handler answers. Besides a normal reply it can ask for the
// faults that client tests provoke: raw bytes in place of a formatted reply,
// a dropped connection, no reply at all, or a late reply.
struct HttpResponse {
  enum class Delivery {
    Normal,             // status line, headers, Content-Length, "Connection: close", body
    Raw,                // `raw` written as is, then the connection is closed
    CloseWithoutReply,  // the connection is closed without a byte
    NoReply,            // the connection stays open and silent (client time-outs)
  };

  int status = 200;
  HttpHeaders headers;  // Content-Length and Connection are added on writing
  QByteArray body;
  Delivery delivery = Delivery::Normal;
  QByteArray raw;
  int delayMs = 0;  // answer this much later (on the event loop, never blocking)
  // When set, the reply waits until this object is destroyed (a test
  // releasing held replies), then goes out as described above.
  QPointer<QObject> gate;

  static HttpResponse json(const QJsonDocument& doc, int status = 200);
  static HttpResponse json(const QByteArray& jsonText, int status = 200);
  static HttpResponse text(const QByteArray& body, int status = 200);
  static HttpResponse notFound();
  static HttpResponse badRequest();
  static HttpResponse serverError();

  // Replaces a header of that name (case-insensitive) or appends it.
  HttpResponse& setHeader(const QByteArray& name, const QByteArray& value);

  // The bytes put on the wire for a Normal delivery.
  QByteArray serialize() const;
};
