#pragma once

#include "services/bean/common/base_response.h"

#include <functional>

// Named optional arguments of an operation.
struct ApiOptions {
  std::function<void(const BaseResponse&)> onError;
  bool withLoading = false;
};
