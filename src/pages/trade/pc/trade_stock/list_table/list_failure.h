#pragma once

class BaseResponse;

// A failed list query or action: logged with its code, its message toasted
// ("未知错误" translated when the reply brought none). The list stays.
namespace ListFailure {
void report(const char* what, const BaseResponse& reply);
}
