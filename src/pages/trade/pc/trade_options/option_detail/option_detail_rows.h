#pragma once

#include "services/bean/option/options_position_info.h"

#include <QList>
#include <QString>

// The labelled rows of the contract and receipt detail sheets, built from a
// contract as fetched: each row a text key for its label and the value as
// shown. Texts missing from the record show as "".
struct DetailRow {
  QString labelKey;
  QString value;
  bool operator==(const DetailRow&) const = default;
};

namespace OptionDetailRows {

// Contract statuses the sheets tell apart.
constexpr qint64 kEndedStatus = 5;
constexpr qint64 kAgreementStatus = 6;

constexpr int kWidth = 360;
// Status 6 (waiting for the signed agreement) leaves room for the upload.
constexpr int kUploadHeight = 630;
constexpr int kWithExercisesHeight = 600;
constexpr int kPlainHeight = 550;

// The option contract's sheet; `detailType` 1 (from the terminated list)
// leaves out the exercise price.
QList<DetailRow> contract(const OptionsPositionInfo& record, qint64 status, int detailType);
// The receipt's sheet: margin and income ratios and the note fee in place of
// the structure, style, type, exercise price and option fee.
QList<DetailRow> receipt(const OptionsPositionInfo& record, qint64 status);
// One exercise block: way, date, notional, price and settlement, as they come.
QList<DetailRow> exercise(const OptionExerciseInfo& exercise);

bool hasReview(const OptionsPositionInfo& record);
int dialogHeight(const OptionsPositionInfo& record, qint64 status);

}  // namespace OptionDetailRows
