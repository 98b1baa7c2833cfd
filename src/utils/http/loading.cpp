/*
 * Forwards both calls to HttpEnvironment and keeps no state of its own.
 */
#include "utils/http/loading.h"

#include "utils/http/http_environment.h"

void Loading::show() { HttpEnvironment::showLoading(); }

void Loading::dismiss() { HttpEnvironment::dismissLoading(); }
