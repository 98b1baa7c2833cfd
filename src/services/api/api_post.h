#pragma once

#include "utils/common/ordered_json_map.h"
#include "utils/http/http_manager.h"

#include <QString>

#include <utility>

// The one line every operation wrapper runs: a POST of `params` (plus the
// common parameters) to the REST base address, with or without the loading
// overlay (kOverlay / kNoOverlay, or the caller's choice), delivering through
// one of the ApiForms. Deliveries follow utils/common/delivery_context.h.
//
//   post(context, "FinanceAppAPI/trade/queryRqList", kOverlay, {},
//        ApiForms::replyRecord<RespTradePoolList>(std::move(success), std::move(error)));
namespace ApiPost {

inline constexpr bool kOverlay = true;
inline constexpr bool kNoOverlay = false;

inline void post(QObject* context, const QString& path, bool loading, const OrderedJsonMap& params,
                 HttpManager::Completion done) {
  HttpManager::getInstance()->post(context, path, loading, params, std::move(done));
}

inline void post(QObject* context, const char* path, bool loading, const OrderedJsonMap& params,
                 HttpManager::Completion done) {
  post(context, QString::fromLatin1(path), loading, params, std::move(done));
}

// A request that must never be carried out twice (ApiForms::envelopeOrUnanswered).
inline void post(QObject* context, const char* path, bool loading, const OrderedJsonMap& params,
                 HttpManager::ReachCompletion done) {
  HttpManager::getInstance()->post(context, QString::fromLatin1(path), loading, params, std::move(done));
}

// A list reply read straight from its text (ApiForms::replyRecordFromText).
inline void post(QObject* context, const char* path, bool loading, const OrderedJsonMap& params,
                 HttpManager::TextForm form) {
  HttpManager::getInstance()->post(context, QString::fromLatin1(path), loading, params, std::move(form));
}

}  // namespace ApiPost
