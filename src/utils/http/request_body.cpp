/*
 * Serves a byte array from memory through the forward-only RequestBody interface.
 */
#include "utils/http/request_body.h"

#include <cstring>

namespace {

class BytesBody : public RequestBody {
 public:
  explicit BytesBody(QByteArray bytes) : bytes_(std::move(bytes)) {}

  qint64 size() const override { return bytes_.size(); }
  qint64 read(char* out, qint64 max) override {
    // With 5 bytes and max 3 the reads return 3, 2 and then 0, which marks the end.
    const qint64 count = qMin(max, bytes_.size() - offset_);
    std::memcpy(out, bytes_.constData() + offset_, size_t(count));
    offset_ += count;
    return count;
  }

 private:
  QByteArray bytes_;
  qint64 offset_ = 0;
};

}  // namespace

std::unique_ptr<RequestBody> RequestBody::of(QByteArray bytes) { return std::make_unique<BytesBody>(std::move(bytes)); }
