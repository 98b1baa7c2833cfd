#pragma once

#include <QString>

#include <optional>

struct SplashState;

// Decimals of the quote texts of the lists, the detail head and the order
// lists for the security `innerCode` of the universe: 3 for stock type 6,
// 2 for markets "101" and "102", 3 for "103" to "106", and 2 for a code
// outside the universe or of any other market.
int getFixed(const SplashState* splash, const QString& innerCode);
// The same, but nothing for a security of the universe whose market has no
// decimals of its own (outside "101"-"106" and not of stock type 6).
std::optional<int> fixedDecimals(const SplashState* splash, const QString& innerCode);
// The same over the registered start-up controller's universe.
int getFixed(const QString& innerCode);
