/*
 * Keeps a line edit and a shared text controller in step, and draws the underline and the icon
 * that depend on focus, error and password mode. Typing goes from the edit to the controller,
 * whose change signal comes back and also refreshes the icon. An event filter on the edit turns
 * its focus changes into a new icon, a repaint and a callback to the owner. The field holds its
 * own copy of the options, of which setError() changes the error flag.
 */
#include "pages/login/qd_login_text_field.h"

#include "pages/login/field_text.h"
#include "utils/common/file_util.h"
#include "widgets/form/input_filter_line_edit.h"
#include "widgets/form/regex_formatter.h"
#include "widgets/overlay/safe_call.h"
#include "widgets/style/eliding.h"
#include "widgets/style/plain_styles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

QDLoginTextField::QDLoginTextField(FieldText* controller, QDLoginTextFieldOptions options, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      options_(std::move(options)),
      edit_(new InputFilterLineEdit(this)),
      icon_(new QToolButton(this)) {
  setFixedSize(kWidth, kHeight);
  auto* row = new QHBoxLayout(this);
  // The one-pixel bottom margin keeps the children off the row where paintEvent() draws the line.
  row->setContentsMargins(0, 0, 0, 1);
  row->setSpacing(4);
  edit_->addFilter(RegexFormatter().filter());
  Eliding::setPlaceholder(edit_, options_.hint);
  edit_->setFrame(false);
  edit_->setReadOnly(!options_.enabled);
  edit_->setEnabled(options_.enabled);
  edit_->setStyleSheet(PlainStyles::unframedField(QColor::fromRgba(kText), kFontSize));
  if (options_.obscure) edit_->setEchoMode(QLineEdit::Password);
  if (controller_) edit_->setText(controller_->text());
  edit_->installEventFilter(this);
  row->addWidget(edit_, 1);

  icon_->setFixedSize(kIconSize, kIconSize);
  icon_->setAutoRaise(true);
  icon_->setCursor(Qt::PointingHandCursor);
  // A click must leave the focus in the edit: if the icon took it, the focus-out would hide the
  // clear icon before the click was complete.
  icon_->setFocusPolicy(Qt::NoFocus);
  row->addWidget(icon_);
  // Adding the trailing control to the row makes this field its parent.
  if (options_.trailing) row->addWidget(options_.trailing);

  edit_->setOnChanged([this](const QString& text) {
    if (controller_) controller_->setText(text);
  });
  if (controller_) {
    connect(controller_, &FieldText::changed, this, [this](const QString& text) {
      // The comparison ends the loop between edit and controller. It also spares the cursor, which
      // setText() would move to the end while the user types in the middle.
      if (edit_->text() != text) edit_->setText(text);
      refreshIcon();
    });
  }
  connect(edit_, &QLineEdit::returnPressed, this, [this] { safeCall(options_.onSubmit, "login field submit"); });
  connect(icon_, &QToolButton::clicked, this, [this] { onIconTap(); });
  refreshIcon();
}

QRgb QDLoginTextField::lineColor() const {
  // An error outranks focus, so a focused field in error keeps the red line.
  if (options_.isError) return kLineError;
  return edit_->hasFocus() ? kLineFocused : kLine;
}

void QDLoginTextField::setError(bool isError) {
  if (options_.isError == isError) return;
  options_.isError = isError;
  update();
}

void QDLoginTextField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(lineColor()));
}

bool QDLoginTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    const bool focused = event->type() == QEvent::FocusIn;
    // The new focus is taken from the event type, so the icon does not depend on what hasFocus()
    // answers while the event is being delivered.
    refreshIcon(focused);
    update();
    safeCall(options_.onFocusChanged, "login field focus", focused);
  }
  // The base class does not consume the event, so the edit still handles its own focus change.
  return QWidget::eventFilter(watched, event);
}

void QDLoginTextField::refreshIcon() { refreshIcon(edit_->hasFocus()); }

void QDLoginTextField::refreshIcon(bool focused) {
  // The clear icon wins over the eye while focused. A password field that also asks for the clear
  // icon shows its eye only when unfocused.
  if (options_.showClear && focused) {
    iconKind_ = QStringLiteral("clear");
  } else if (options_.isPassword) {
    iconKind_ = options_.obscure ? QStringLiteral("hidden") : QStringLiteral("shown");
  } else {
    iconKind_.clear();
  }
  // An empty kind also falls through to the last path, but the path is then unused because the
  // next statement sets an empty icon.
  const char* path = iconKind_ == QLatin1String("clear")    ? kClearIcon
                     : iconKind_ == QLatin1String("hidden") ? kHiddenIcon
                                                            : kShownIcon;
  icon_->setIcon(iconKind_.isEmpty() ? QIcon() : QIcon(FileUtil::assetPath(QString::fromLatin1(path))));
  icon_->setVisible(!iconKind_.isEmpty());
}

void QDLoginTextField::onIconTap() {
  if (iconKind_ == QLatin1String("clear")) {
    // Both ends are cleared here, so the controller does not depend on the edit reporting the
    // change.
    edit_->clear();
    if (controller_) controller_->clear();
    return;
  }
  safeCall(options_.onEyeTap, "login field eye");
}
