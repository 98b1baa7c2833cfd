/*
 * Keeps uploads in one list in arrival order, which lets store() find a customer's oldest file by
 * scanning forward. store() checks type and size before it evicts anything, so a refused upload
 * costs the customer nothing already held. The id it returns is the key that find(), isPictureOf()
 * and drop() take later.
 */
#include "api_funds/upload_store.h"

#include "utils/common/file_signature.h"

#include "local_broker.h"

#include <QRandomGenerator>

#include <algorithm>

UploadStore& UploadStore::of(LocalBroker& broker) { return broker.component<UploadStore>(); }

UploadStore::Outcome UploadStore::store(qint64 uid, const MultipartPart& file) {
  const FileSignature::Kind kind = FileSignature::of(file.data.left(FileSignature::kHeadBytes));
  const bool picture = FileSignature::isPicture(kind);
  if (!picture && kind != FileSignature::Kind::Pdf)
    return {std::nullopt, QStringLiteral("仅支持JPEG、PNG、GIF、BMP图片或PDF文件")};
  if (picture && file.data.size() > kMaxPictureBytes) return {std::nullopt, QStringLiteral("图片不能超过10MB")};
  if (!picture && file.data.size() > kMaxPdfBytes) return {std::nullopt, QStringLiteral("PDF文件不能超过20MB")};
  // Room for it within the customer's cap, oldest first.
  while (bytesOf(uid) + file.data.size() > kMaxBytesPerCustomer) {
    // With three 20 MiB PDFs held, a 1 MiB picture would make 61 MiB against the 60 MiB cap, so
    // the oldest PDF goes and 41 MiB remain.
    const auto oldest = std::find_if(stored_.begin(), stored_.end(), [uid](const Stored& s) { return s.uid == uid; });
    if (oldest == stored_.end()) break;
    stored_.erase(oldest);
  }
  Stored s;
  // A running number keeps ids unique; the random part keeps them from being guessed.
  s.id = QStringLiteral("obj%1%2").arg(next_++).arg(QRandomGenerator::global()->bounded(100000, 1000000));
  s.uid = uid;
  s.fileName = file.fileName.value_or(QString());
  s.size = file.data.size();
  s.picture = picture;
  s.data = file.data;
  stored_.append(s);
  return {s, {}};
}

std::optional<UploadStore::Stored> UploadStore::find(const QString& id) const {
  for (const Stored& s : stored_)
    if (s.id == id) return s;
  return std::nullopt;
}

void UploadStore::drop(const QString& id) {
  stored_.removeIf([&id](const Stored& s) { return s.id == id; });
}

qint64 UploadStore::bytesOf(qint64 uid) const {
  qint64 bytes = 0;
  for (const Stored& s : stored_)
    if (s.uid == uid) bytes += s.size;
  return bytes;
}

bool UploadStore::isPictureOf(qint64 uid, const QString& id) const {
  const std::optional<Stored> s = find(id);
  return s && s->uid == uid && s->picture;
}
