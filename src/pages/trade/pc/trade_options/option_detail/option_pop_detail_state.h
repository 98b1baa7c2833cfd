#pragma once

#include "services/bean/option/option_file_info.h"

#include <optional>

// The contract detail dialog's state: the file of the last successful upload
// in this opening, none when the dialog opens.
struct OptionPopDetailState {
  std::optional<OptionFileInfo> fileInfo;
};
