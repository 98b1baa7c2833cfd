#pragma once

#include "http_request.h"
#include "multipart_body.h"

#include "common/build_settings.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class SignatureVerifier;

// What the broker made of one REST request: the parameters it carried and
// the outcome of every check the real server makes.
struct RestCheckOutcome {
  QByteArray method;
  QString path;
  bool upload = false;

  // POST: the JSON body. Upload: the text fields, in their order.
  OrderedJsonMap params;
  QList<MultipartPart> files;  // upload: the file parts

  bool dateOk = false;
  bool signatureOk = false;
  bool paramsOk = false;  // query equals body / upload fields, common parameters present
  // Empty when every check passed; otherwise names the first that failed.
  QString failure;

  bool passed() const { return failure.isEmpty(); }
  // The file part "file", when the upload had one.
  const MultipartPart* file() const;
};

// The request checks: "current_date" within the window, "sign_data" over the
// signed value, the parameters of a POST (query equals JSON body) or upload
// (fields, part "file", empty query), and the six common parameters.
class RestChecks {
 public:
  explicit RestChecks(const BuildSettings& settings);
  ~RestChecks();

  RestCheckOutcome check(const HttpRequest& request, qint64 nowMs, qint64 windowMs) const;

 private:
  bool checkDate(const HttpRequest& request, qint64 nowMs, qint64 windowMs, RestCheckOutcome& out) const;
  bool checkSignature(const HttpRequest& request, RestCheckOutcome& out) const;
  bool checkPost(const HttpRequest& request, RestCheckOutcome& out) const;
  bool checkUpload(const HttpRequest& request, RestCheckOutcome& out) const;
  bool checkCommon(const OrderedJsonMap& params, bool asText, RestCheckOutcome& out) const;

  QJsonObject signing_;
  std::unique_ptr<SignatureVerifier> verifier_;
  QString marketNo_;
  qint64 versionNo_ = 0;
};
