#pragma once

#include <QCborMap>
#include <QCborValue>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

// Reads the members of one JSON object found in a single walk over it, for
// records that come by the ten thousand (the stock universe). Same rules as
// JsonFieldReader: a required member that is missing or null, and any member of
// another JSON type, mark the read as failed; null counts as missing. Never
// throws.
//
// The object keeps its keys sorted; names given in that order are each found
// at the first comparison, any other order only costs more comparisons.
class JsonMemberWalk {
 public:
  static constexpr int kMaxNames = 16;

  // `names[0 .. count)` are the member names as CBOR text values; a count
  // above kMaxNames is cut to it.
  JsonMemberWalk(const QJsonObject& object, const QCborValue* names, int count);

  QString text(int name);  // required
  QString text(int name, const QString& fallback);
  qint64 integer(int name);  // required; 64-bit exact
  qint64 integer(int name, qint64 fallback);
  std::optional<qint64> optionalInteger(int name);
  double number(int name, double fallback);  // any JSON number

  bool ok() const { return ok_; }

 private:
  struct Member {
    QCborValue::Type type;
    QCborValueConstRef value;  // into the object, no copy
  };
  // The member, or nothing when missing or null.
  std::optional<Member> member(int name) const;

  QCborMap map_;
  std::array<qsizetype, kMaxNames> position_{};
  bool ok_ = true;
};
