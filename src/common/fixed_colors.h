#pragma once

#include <QColor>
#include <QRgb>

// The colours the views fix whatever the theme is, named for their role.
// Colours that change with the theme come from ThemeColors (theme_colors.h);
// views and widgets declare no colour values of their own.
namespace FixedColors {

// Prices: rising red, falling green, unchanged grey (quotes, order book, charts).
inline constexpr QRgb kRise = 0xFFFB5B51;
inline constexpr QRgb kFall = 0xFF27BB81;
inline constexpr QRgb kFlat = 0xFFD8DDE8;
// Buy and sell actions (order confirmations).
inline constexpr QRgb kBuyAction = 0xFFFB5B51;
inline constexpr QRgb kSellAction = 0xFF00BD9A;

// The desktop accent and its brighter form (selected tabs, ids, frames).
inline constexpr QRgb kAccent = 0xFFF4B019;
inline constexpr QRgb kAccentBright = 0xFFFCBD31;
inline constexpr QRgb kDanger = 0xFFFB5B51;           // delete frames
inline constexpr QRgb kNotificationDot = 0xFFF44336;  // unread dot, cross-hair dot
inline constexpr QRgb kTextOnAccent = 0xFF222222;
inline constexpr QRgb kTextOnAccentDisabled = 0xFF666666;
inline constexpr QRgb kConfirmText = 0xFF000000;  // on the accent: the dialogs' confirm button, the current page
// The option confirmation's dark cancel button and its text.
inline constexpr QRgb kDarkButton = 0xFF4A4F57;
inline constexpr QRgb kTextOnDark = 0xFFFFFFFF;
inline constexpr QRgb kTextOnBadge = 0xFFFFFFFF;
inline constexpr QRgb kReadBadgeText = 0xFF8D9CAC;
inline constexpr QRgb kEmptyResultText = 0xFF67737D;
inline constexpr QRgb kToolTitle = 0xFF555555;  // titles under picture buttons

// Market and holding badges of the watchlist's side list.
inline constexpr QRgb kBadgeShanghaiShenzhen = 0xFF4793ED;
inline constexpr QRgb kBadgeHongKong = 0xFFE34656;
inline constexpr QRgb kBadgeUs = 0xFF946CDE;
inline constexpr QRgb kBadgeHeld = 0xFFE3921B;
// The account overview and the funds lists.
inline constexpr QRgb kAccountLoss = 0xFF00BD9A;  // a loss in the account overview
inline constexpr QRgb kLink = 0xFF2992E4;         // links; money on its way in
inline constexpr QRgb kInviteText = 0xFFC5CDD8;   // the invitation to open an account
inline constexpr QRgb kInviteBorder = 0xFF292D32;
// The trade page's expand icon over the list tabs.
inline constexpr QRgb kExpandIcon = 0xFFC5CDD8;
// Notices in amber text (the trade form's, the lists', the funds pages').
inline constexpr QRgb kNoticeText = 0xFFCD961B;
inline constexpr QRgb kNoticeGround = 0x24CD961B;  // the notice text's colour, faint, reads on both themes
// Blue outlined buttons ("查询", "导出", the financing actions): text in kLink.
inline constexpr QRgb kLinkBorder = 0xFF1E6FAF;
inline constexpr QRgb kLinkDisabled = 0xFF284B66;
// A step that waits on the user (to sign, to stop): orange.
inline constexpr QRgb kCaution = 0xFFF77D3E;
// The other side of a buy (sell, short) in order details.
inline constexpr QRgb kOtherSide = 0xFF27BB81;
// The funds and financing pages' own marks.
inline constexpr QRgb kEmptyValue = 0xFFB9B9B9;          // a value not given yet
inline constexpr QRgb kCheckClear = 0xFF7F8D9B;          // an unticked box
inline constexpr QRgb kApplyDisabled = 0xFF7D6837;       // the apply button, disabled
inline constexpr QRgb kNeverRemind = 0xFF34393F;         // the "never remind" box
inline constexpr QRgb kTextOnBrightAccent = 0xFF1E1F22;  // labels on kAccentBright
inline constexpr QRgb kTileHover = 0x12FFFFFF;           // the light veil over a hovered tile

// The sign-in and recovery look: light in both themes.
inline constexpr QRgb kBrand = 0xFFF2BE49;
inline constexpr QRgb kBrandHover = 0xFFE8B135;
inline constexpr QRgb kBrandDisabled = 0xFFF8E4B9;
inline constexpr QRgb kSignInGround = 0xFFFFFFFF;
inline constexpr QRgb kSignInTitle = 0xFF333333;
inline constexpr QRgb kSignInText = 0xFF666666;
inline constexpr QRgb kSignInHint = 0xFFBBBBBB;
inline constexpr QRgb kSignInBorder = 0xFFDDDDDD;
inline constexpr QRgb kSignInError = 0xFFEB4B42;
inline constexpr QRgb kSignInLinkDisabled = 0xFF999999;
inline constexpr QRgb kSignInButtonText = 0xFFFFFFFF;

// Splash strip and progress bar.
inline constexpr QRgb kSplashStrip = 0xFFFFFFFF;
inline constexpr QRgb kSplashBar = 0xFFF2BE49;

// The update dialog: dark in both themes.
inline constexpr QRgb kUpdateBackground = 0xFF1E1F22;
inline constexpr QRgb kUpdateHeader = 0xFF2A2E34;
inline constexpr QRgb kUpdateTitle = 0xFFFFFFFF;
inline constexpr QRgb kUpdateLine = 0xFFEEEEEE;
inline constexpr QRgb kUpdateLaterBackground = 0xFF4F535A;
inline constexpr QRgb kUpdateLaterText = 0xFFFFFFFF;
inline constexpr QRgb kUpdateText = 0xFF222222;

// Window buttons (minimise, maximise, close).
inline constexpr QRgb kWindowIcon = 0xFF9E9E9E;
inline constexpr QRgb kWindowHoverBackground = 0xFF424242;
inline constexpr QRgb kWindowCloseBackground = 0xFFB71C1C;
inline constexpr QRgb kWindowCloseIconHover = 0xFFFFFFFF;

// Input-field borders that do not follow the theme.
inline constexpr QRgb kInputDisabledBorder = 0xFF323436;
inline constexpr QRgb kInputFocusedBorder = 0xFFC29B46;

// The picture check code.
inline constexpr QRgb kCheckCodeText = 0xFF5B360A;
inline constexpr QRgb kCheckCodeBackground = 0xFFEBDFCD;

// Charts: indicator lines and the cross-hair's labels.
inline constexpr QRgb kIndicatorLine1 = 0xFF795548;
inline constexpr QRgb kIndicatorLine2 = 0xFF2196F3;
inline constexpr QRgb kIndicatorLine3 = 0xFF9C27B0;
inline constexpr QRgb kCrosshairLabelBox = 0xFF2196F3;
inline constexpr QRgb kCrosshairLabelText = 0xFFFFFFFF;
inline constexpr QRgb kMinuteRsiLine = 0xFFFF798B;
// The time-sharing chart's legends and the MACD zero line.
inline constexpr QRgb kLegendPrice = 0xFFB6D1FF;
inline constexpr QRgb kLegendAverage = 0xFFFFB535;
inline constexpr QRgb kLegendChange = 0xFFD257FF;
inline constexpr QRgb kLegendChangePercent = 0xFFFF67B3;
inline constexpr QRgb kLegendAmount = 0xFF00BD9A;
inline constexpr QRgb kZeroLine = 0x8A000000;

// Black at the given opacity (0-255): the dim behind dialogs and covers.
inline QColor scrim(int alpha) { return QColor(0, 0, 0, alpha); }

}  // namespace FixedColors
