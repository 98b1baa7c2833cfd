#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The picture, text and button of the account-settings placeholders, centred
// on `page` (346 high); answers the button.
QPushButton* buildAccountPlaceholder(QWidget* page, const QString& picture, const QString& text,
                                     const QString& buttonText, int buttonWidth, int buttonHeight);
