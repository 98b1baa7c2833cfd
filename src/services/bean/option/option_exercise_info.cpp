/*
 * Reads and writes one exercise of an option contract. Nothing is required, so even an empty
 * object produces a record, with id 0 and null texts; OptionsPositionInfo::fromJson depends on
 * this when a position has no exercise under review.
 */
#include "services/bean/option/option_exercise_info.h"

#include "services/bean/common/json_field_reader.h"

std::optional<OptionExerciseInfo> OptionExerciseInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  auto text = [&in](const char* key) { return in.text(QString::fromLatin1(key), QString()); };
  OptionExerciseInfo r;
  r.id = in.integer(QStringLiteral("id"), 0);
  r.exerciseStyle = text("exerciseStyle");
  r.exerciseDate = text("exerciseDate");
  r.nominalPrincipal = text("nominalPrincipal");
  r.exercisePrice = text("exercisePrice");
  r.exerciseClearSum = text("exerciseClearSum");
  r.HKDsellRate = text("HKDsellRate");
  r.remark = text("remark");
  // As no key is required, a failure here means that a key was present with a value the reader
  // does not accept, not that one was missing.
  if (!in.ok()) return std::nullopt;
  return r;
}

OrderedJsonMap OptionExerciseInfo::toJson() const {
  return OrderedJsonMap{{QStringLiteral("id"), id},
                        {QStringLiteral("exerciseStyle"), exerciseStyle},
                        {QStringLiteral("exerciseDate"), exerciseDate},
                        {QStringLiteral("nominalPrincipal"), nominalPrincipal},
                        {QStringLiteral("exercisePrice"), exercisePrice},
                        {QStringLiteral("exerciseClearSum"), exerciseClearSum},
                        {QStringLiteral("HKDsellRate"), HKDsellRate},
                        {QStringLiteral("remark"), remark}};
}
