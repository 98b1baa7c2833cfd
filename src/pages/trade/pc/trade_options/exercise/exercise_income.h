#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The estimated income of exercising an option contract, as the exercise
// order and exercise modification dialogs show and send it. N is the
// exercise notional, P the price, S0 the contract's initial price and K its
// exercise price. The range structures "8080" and "9090" keep a share c of
// the notional (0.2, 0.1) once the price passes S0; every other structure
// pays N / S0 × max(P − K, 0).
class ExerciseIncome {
 public:
  // "--" when N, P or S0 is 0; else the income with separators and 2
  // decimals ("0.00" below the exercise price of a range structure).
  static QString text(double notional, double price, double openPrice, double strike, const QString& structure);
  // The same from the dialog's texts: the notional (with or without ","),
  // the price and the strike count 0 when empty or no number; a missing S0
  // counts 0.
  static QString estimate(const QString& notional, const QString& price, std::optional<double> openPrice,
                          const QString& strike, const QString& structure);
  // Whether an exercise notional may be sent against the exercisable
  // notional `cap`: all of it, or whole 100,000s up to it.
  static bool notionalAllowed(qint64 notional, double cap);
  // A text read as a number, "," removed; 0 when empty or no number.
  static double numberOrZero(const QString& text);
};
