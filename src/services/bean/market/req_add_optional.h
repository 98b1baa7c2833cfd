#pragma once

#include "services/bean/market/req_optional.h"

// Watchlist request; shares its layout with the other two.
struct ReqAddOptional : ReqOptional {};
