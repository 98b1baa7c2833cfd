#pragma once

#include <QList>
#include <QString>

#include <optional>

// The price-step ladder of a security's trading rules, read once from its
// text ("lower,upper,step;..."), so that a lookup per keystroke or step does
// no text work. A lookup answers exactly what walking the text would (see
// MinChangeInfo::getMinChangeResult): an entry's number that fails to read
// makes the lookups that reach it answer nothing, never a guess.
class TickLadder {
 public:
  TickLadder() = default;
  explicit TickLadder(const QString& text);

  // The step at `price`; nothing when a part the walk needs is no number.
  std::optional<double> step(double price) const;

  const QString& text() const { return text_; }

  // One entry's part as the walk reads it: a decimal number (surrounding
  // blanks allowed) that a double holds, or nothing. A step of 0 or less
  // reads as 0.
  static std::optional<double> part(const QString& text);
  static std::optional<double> stepPart(const QString& text);

  // The answer when no usable step was found.
  static constexpr double kDefaultStep = 0.01;

 private:
  struct Entry {
    std::optional<double> lower;
    std::optional<double> upper;
    std::optional<double> step;
  };

  QString text_;
  QList<Entry> entries_;     // only the entries of exactly three parts
  bool lastUsable_ = false;  // the text's last entry has three parts
  std::optional<double> lastStep_;
};
