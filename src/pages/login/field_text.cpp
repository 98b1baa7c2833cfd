/*
 * Stores the text and signals only real changes, so two-way mirroring cannot loop.
 */
#include "pages/login/field_text.h"

void FieldText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  Q_EMIT changed(text_);
}
