#pragma once

#include <QString>

// The currencies of the money dialogs by their choice value: 1 "HKD",
// 2 "CNH", 3 "USD"; "" for anything else (no choice yet).
namespace MoneyCurrency {

QString codeOf(int value);

}  // namespace MoneyCurrency
