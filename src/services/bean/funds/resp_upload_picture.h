#pragma once

#include "services/bean/trade/json_map_holder.h"

// A stored receipt picture: the reply's data of the upload.
struct RespUploadPicture : JsonMapHolder<RespUploadPicture> {};
