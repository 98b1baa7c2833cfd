#pragma once

#include <QLabel>
#include <QMargins>

class QVBoxLayout;

// The message block of the ready-made dialogs: plain text that wraps, in the
// theme's text colour, inset inside the dialog's column.
class DialogMessage final : public QLabel {
 public:
  DialogMessage(const QString& content, int fontSize, QWidget* parent = nullptr);

  // Adds a message to `column` inside a box with `insets` around it.
  static DialogMessage* addTo(QVBoxLayout* column, QWidget* panel, const QString& content, int fontSize,
                              const QMargins& insets);
};
