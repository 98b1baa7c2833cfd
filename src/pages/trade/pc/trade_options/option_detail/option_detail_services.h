#pragma once

#include "services/bean/option/options_position_info.h"
#include "services/bean/option/req_upload_option_file.h"
#include "services/bean/option/resp_option_file.h"
#include "services/bean/option/resp_options_position_list.h"
#include "utils/common/ordered_json_map.h"

#include <QString>

#include <functional>
#include <optional>

class BaseResponse;
class QObject;

// What the contract detail, the terminated lists and the receipts ask of
// the rest of the client: the frozen check, the file dialog, the contract
// operations and the contract list's reload. `real()` goes to the actual
// services; tests pass recording versions. Answers are dropped once
// `context` is gone.
struct OptionDetailServices {
  using Failure = std::function<void(const BaseResponse&)>;
  template <class T>
  using Ok = std::function<void(const T&)>;

  std::function<void(QObject* context, std::function<void(bool)> done)> isFrozen;
  std::function<void()> showFreezeTips;
  // The file-open dialog for one file: the chosen path, nothing when cancelled.
  std::function<std::optional<QString>(const QString& title, const QString& filter)> openPath;

  // {"id": decimal text}; calls back on a business success only.
  std::function<void(QObject* context, const QString& id, Ok<OptionsPositionInfo> ok)> getOptionsDetail;
  std::function<void(QObject* context, const OrderedJsonMap& params, Ok<RespOptionsPositionList> ok, Failure failure)>
      getOptionTerminateList;
  std::function<void(QObject* context, const QString& path, const QString& fileName, Ok<RespOptionFile> ok,
                     Failure failure)>
      uploadOptionFile;
  // Calls back on a business success only.
  std::function<void(QObject* context, const ReqUploadOptionFile& request, Ok<BaseResponse> ok)> submitOptionFile;
  // The contract list reloads with its current filters.
  std::function<void()> reloadContracts;

  static OptionDetailServices real();
};
