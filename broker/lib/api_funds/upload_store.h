#pragma once

#include "rest/multipart_body.h"

#include <QList>
#include <QString>

#include <optional>

class LocalBroker;

// Every file the customers upload ("FinanceAppAPI/upload/uploadFile": deposit
// receipts and option contract files), kept in memory under an id the broker
// makes up, tied to the customer who sent it. The client's file name is only
// recorded, never used as a path. One per broker.
//
// A picture (JPEG, PNG, GIF or BMP by its first bytes) may be up to 10 MiB, a
// PDF up to 20 MiB; anything else is refused. An upload lives until the
// option agreement or the deposit notice takes it (drop()). One customer's
// uploads hold at most kMaxBytesPerCustomer: three of the largest PDFs, six of
// the largest pictures, more than one agreement or notice needs at once. An
// upload that would pass it makes room by dropping that customer's oldest
// uploads (ones no agreement or notice took, so abandoned), never another
// customer's.
class UploadStore {
 public:
  static constexpr qint64 kMaxPictureBytes = 10 * 1024 * 1024;
  static constexpr qint64 kMaxPdfBytes = 20 * 1024 * 1024;
  static constexpr qint64 kMaxBytesPerCustomer = 3 * kMaxPdfBytes;

  struct Stored {
    QString id;
    qint64 uid = 0;
    QString fileName;  // as the client named it
    qint64 size = 0;
    bool picture = false;
    QByteArray data;
  };
  // The stored file, or the text the refusal answers.
  struct Outcome {
    std::optional<Stored> stored;
    QString refusal;
  };

  static UploadStore& of(LocalBroker& broker);

  Outcome store(qint64 uid, const MultipartPart& file);
  std::optional<Stored> find(const QString& id) const;
  // Whether `id` is a picture `uid` uploaded.
  bool isPictureOf(qint64 uid, const QString& id) const;
  // Forgets `id` once an agreement or a notice has taken it.
  void drop(const QString& id);
  // The bytes `uid`'s uploads hold now.
  qint64 bytesOf(qint64 uid) const;
  // Everything stored, oldest first, for tests.
  const QList<Stored>& stored() const { return stored_; }

 private:
  QList<Stored> stored_;
  qint64 next_ = 1;
};
