#pragma once

#include "universe/universe_generator.h"

#include <QString>

// The price-step ladders of the markets ("lower,upper,step" entries joined by
// ";"), and prices put on them. Indices and plates move in hundredths.
namespace TickLadder {

// By market type: 1 Hong Kong, 2 US, anything else A shares.
QString ofType(int type);
QString of(const UniverseRecord& security);
// The step at `price`: the first entry that holds it, else the last entry's.
double step(const QString& ladder, double price);
// `price` rounded to the nearest step of the security's ladder.
double round(const UniverseRecord& security, double price);
// `price` moved `steps` steps along the security's ladder (down when negative).
double stepsFrom(const UniverseRecord& security, double price, int steps);
// Decimals that show every step of the security's ladder.
int decimals(const UniverseRecord& security);

}  // namespace TickLadder
