#pragma once

#include "services/api/common_api.h"
#include "services/bean/common/base_response.h"
#include "services/bean/common/json_text_field_reader.h"
#include "utils/http/http_manager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <any>
#include <functional>
#include <optional>
#include <type_traits>

// The delivery forms of the operation wrappers. Each builds the completion
// that a wrapper hands to HttpManager: it reads the result as an envelope,
// tests it with CommonApi::isBusinessOK and calls the caller back.
//
//   void TradeApi::getMinChange(QObject* context, const ReqMinChange& request, Ok<RespMinChange> success,
//                               Error error) {
//     post(context, "FinanceAppAPI/trade/queryMinChange", kNoOverlay, request.toJson(),
//          ApiForms::replyRecord<RespMinChange>(std::move(success), std::move(error)));
//   }
//
// Records are built with `Record::fromJson(const QJsonObject&)`, which may
// return the record or `std::optional<Record>` (nothing: the payload does not
// make a record). A successful reply whose record cannot be built takes the
// form's failure path with ("999999", "未知错误"); the ...IfOk forms then call
// nothing and replyRecordOrNothing completes with nothing.
namespace ApiForms {

using Completion = HttpManager::Completion;
using ErrorCallback = std::function<void(const BaseResponse&)>;
template <typename T>
using Callback = std::function<void(const T&)>;

inline BaseResponse envelopeOf(const QJsonValue& result) { return BaseResponse::fromJson(result.toObject()); }

inline BaseResponse recordFailure() { return BaseResponse::failure(); }

// The record from a JSON map, or nothing.
template <typename Record>
std::optional<Record> buildRecord(const QJsonObject& json) {
  using Built = decltype(Record::fromJson(json));
  if constexpr (std::is_same_v<Built, std::optional<Record>>) {
    return Record::fromJson(json);
  } else {
    return std::optional<Record>(Record::fromJson(json));
  }
}

template <typename Record>
std::optional<Record> buildRecord(const QJsonValue& json) {
  if (!json.isObject()) return std::nullopt;
  return buildRecord<Record>(json.toObject());
}

template <typename Record>
std::optional<QList<Record>> buildList(const QJsonValue& json) {
  if (!json.isArray()) return std::nullopt;
  QList<Record> out;
  for (const QJsonValue& element : json.toArray()) {
    std::optional<Record> record = buildRecord<Record>(element);
    if (!record) return std::nullopt;
    out.append(std::move(*record));
  }
  return out;
}

inline void fail(const ErrorCallback& error, const BaseResponse& envelope) {
  if (error) error(envelope);
}

// The typed reply record, built from the whole reply map.
template <typename Record>
Completion replyRecord(Callback<Record> ok, ErrorCallback error) {
  return [ok = std::move(ok), error = std::move(error)](const QJsonValue& result) {
    const BaseResponse envelope = envelopeOf(result);
    if (!CommonApi::isBusinessOK(envelope)) return fail(error, envelope);
    std::optional<Record> record = buildRecord<Record>(result);
    if (!record) return fail(error, recordFailure());
    if (ok) ok(*record);
  };
}

// The typed reply record as replyRecord gives it, read straight from the
// reply's text by `Record::fromText` where replies are decoded (on a worker
// for large ones), for long lists: Qt's JSON objects of the whole reply are
// never built. A text that reader does not take is decoded as usual and read
// by `Record::fromJson`, so both readers answer alike.
template <typename Record>
HttpManager::TextForm replyRecordFromText(Callback<Record> ok, ErrorCallback error) {
  HttpManager::TextReader read = [](const QByteArray& text) {
    std::optional<HttpManager::TextRead> out;
    JsonTextFieldReader::readObject(text, [&out](JsonTextFieldReader& in) {
      out = HttpManager::TextRead{in.decodedExcept(QStringLiteral("data")), Record::fromText(in)};
    });
    return out;
  };
  HttpManager::TextCompletion done = [ok = std::move(ok), error = std::move(error)](const QJsonValue& result,
                                                                                    std::any& payload) {
    const BaseResponse envelope = envelopeOf(result);
    if (!CommonApi::isBusinessOK(envelope)) return fail(error, envelope);
    auto* read = std::any_cast<std::optional<Record>>(&payload);
    std::optional<Record> record = read ? std::move(*read) : buildRecord<Record>(result);
    if (!record) return fail(error, recordFailure());
    if (ok) ok(*record);
  };
  return {std::move(read), std::move(done)};
}

// The envelope.
inline Completion envelope(Callback<BaseResponse> ok, ErrorCallback error) {
  return [ok = std::move(ok), error = std::move(error)](const QJsonValue& result) {
    const BaseResponse envelope = envelopeOf(result);
    if (!CommonApi::isBusinessOK(envelope)) return fail(error, envelope);
    if (ok) ok(envelope);
  };
}

using Unanswered = std::function<void()>;

// Any form above, for a request that must never be carried out twice (an
// order, a movement of money): a call whose request may have reached the
// server without a readable reply coming back goes to `unanswered` instead
// of the form's failure path, as the server may have carried it out. Without
// `unanswered`, such a call takes the failure path like every failure.
inline HttpManager::ReachCompletion orUnanswered(Completion done, Unanswered unanswered) {
  return
      [done = std::move(done), unanswered = std::move(unanswered)](const QJsonValue& result, HttpManager::Reach reach) {
        if (reach == HttpManager::Reach::Unanswered && unanswered) return unanswered();
        done(result);
      };
}

// The envelope, or `unanswered` (orUnanswered).
inline HttpManager::ReachCompletion envelopeOrUnanswered(Callback<BaseResponse> ok, ErrorCallback error,
                                                         Unanswered unanswered) {
  return orUnanswered(envelope(std::move(ok), std::move(error)), std::move(unanswered));
}

// The whole reply map.
inline Completion replyMap(Callback<QJsonObject> ok, ErrorCallback error) {
  return [ok = std::move(ok), error = std::move(error)](const QJsonValue& result) {
    const BaseResponse envelope = envelopeOf(result);
    if (!CommonApi::isBusinessOK(envelope)) return fail(error, envelope);
    if (ok) ok(result.toObject());
  };
}

// The envelope's data, unchanged.
inline Completion dataValue(Callback<QJsonValue> ok, ErrorCallback error) {
  return [ok = std::move(ok), error = std::move(error)](const QJsonValue& result) {
    const BaseResponse envelope = envelopeOf(result);
    if (!CommonApi::isBusinessOK(envelope)) return fail(error, envelope);
    if (ok) ok(envelope.data);
  };
}

// A record built from the envelope's data (a map).
template <typename Record>
Completion dataRecord(Callback<Record> ok, ErrorCallback error) {
  return [ok = std::move(ok), error = std::move(error)](const QJsonValue& result) {
    const BaseResponse envelope = envelopeOf(result);
    if (!CommonApi::isBusinessOK(envelope)) return fail(error, envelope);
    std::optional<Record> record = buildRecord<Record>(envelope.data);
    if (!record) return fail(error, recordFailure());
    if (ok) ok(*record);
  };
}

// One record per element of the envelope's data, in order.
template <typename Record>
Completion dataList(Callback<QList<Record>> ok, ErrorCallback error) {
  return [ok = std::move(ok), error = std::move(error)](const QJsonValue& result) {
    const BaseResponse envelope = envelopeOf(result);
    if (!CommonApi::isBusinessOK(envelope)) return fail(error, envelope);
    std::optional<QList<Record>> records = buildList<Record>(envelope.data);
    if (!records) return fail(error, recordFailure());
    if (ok) ok(*records);
  };
}

// The only callback, on success only, with the typed reply record.
template <typename Record>
Completion replyRecordIfOk(Callback<Record> ok) {
  return [ok = std::move(ok)](const QJsonValue& result) {
    if (!CommonApi::isBusinessOK(envelopeOf(result))) return;
    std::optional<Record> record = buildRecord<Record>(result);
    if (record && ok) ok(*record);
  };
}

// The only callback, on success only, with the envelope.
inline Completion envelopeIfOk(Callback<BaseResponse> ok) {
  return [ok = std::move(ok)](const QJsonValue& result) {
    const BaseResponse envelope = envelopeOf(result);
    if (CommonApi::isBusinessOK(envelope) && ok) ok(envelope);
  };
}

// The only callback, on success only, with a record built from the envelope's data.
template <typename Record>
Completion dataRecordIfOk(Callback<Record> ok) {
  return [ok = std::move(ok)](const QJsonValue& result) {
    const BaseResponse envelope = envelopeOf(result);
    if (!CommonApi::isBusinessOK(envelope)) return;
    std::optional<Record> record = buildRecord<Record>(envelope.data);
    if (record && ok) ok(*record);
  };
}

// Completes with the typed reply record, or with nothing on failure.
template <typename Record>
Completion replyRecordOrNothing(std::function<void(std::optional<Record>)> done) {
  return [done = std::move(done)](const QJsonValue& result) {
    std::optional<Record> record;
    if (CommonApi::isBusinessOK(envelopeOf(result))) record = buildRecord<Record>(result);
    if (done) done(std::move(record));
  };
}

}  // namespace ApiForms
