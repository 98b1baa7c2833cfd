#include "gallery/text_look_check.h"

#include "common/fixed_colors.h"
#include "common/pc_theme_colors.h"
#include "common/style_text.h"
#include "common/theme_utils.h"
#include "gallery/painted_text_recorder.h"
#include "gallery/text_room.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QColor>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QRegion>
#include <QSet>
#include <QWidget>

#include <cmath>

namespace {

double channel(int value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color) {
  return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

// `top` laid over `bottom` by its alpha.
QColor over(const QColor& top, const QColor& bottom) {
  const double a = top.alphaF();
  return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                          float(top.greenF() * a + bottom.greenF() * (1 - a)),
                          float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

// The colour most of `area`'s pixels show but the text's own ink (`ink`):
// the ground behind a line of text. On a ground of many shades (a gradient,
// a picture) the ink would be the commonest colour.
std::optional<QColor> groundIn(const QImage& picture, const QRegion& area, std::optional<QRgb> ink) {
  QHash<QRgb, int> counts;
  QRgb most = 0;
  int mostCount = 0;
  for (const QRect& rect : area& picture.rect()) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      for (int x = rect.left(); x <= rect.right(); ++x) {
        if (ink && (line[x] & RGB_MASK) == (*ink & RGB_MASK)) continue;
        const int count = ++counts[line[x]];
        if (count > mostCount) {
          mostCount = count;
          most = line[x];
        }
      }
    }
  }
  if (mostCount == 0) return std::nullopt;
  return QColor::fromRgb(most);
}

qint64 area(const QRegion& region) {
  qint64 pixels = 0;
  for (const QRect& rect : region) pixels += qint64(rect.width()) * rect.height();
  return pixels;
}

int pixelsOf(const QFont& font) { return QFontInfo(font).pixelSize(); }

// Below this even the design's own pair is a text drawn on the wrong ground.
// The faintest pair the design sets itself is the settings' chosen tab in the
// light theme: its fixed accent 0xFCBD31 on the chosen tab's ground, 1.44:1.
constexpr double kLeastDesignContrast = 1.4;

bool isMark(const QString& text) { return text.trimmed().size() <= 2; }

// The design's colours of a theme: its table's values and the colours fixed
// for every theme, but for the sign-in window's texts, made for its white
// ground alone (on a dialog's they are another theme's colours).
QSet<QRgb> designColors(bool dark) {
  static const QRgb kFixed[] = {FixedColors::kRise,
                                FixedColors::kFall,
                                FixedColors::kFlat,
                                FixedColors::kBuyAction,
                                FixedColors::kSellAction,
                                FixedColors::kAccent,
                                FixedColors::kAccentBright,
                                FixedColors::kDanger,
                                FixedColors::kNotificationDot,
                                FixedColors::kTextOnAccent,
                                FixedColors::kTextOnAccentDisabled,
                                FixedColors::kConfirmText,
                                FixedColors::kDarkButton,
                                FixedColors::kTextOnDark,
                                FixedColors::kTextOnBadge,
                                FixedColors::kReadBadgeText,
                                FixedColors::kEmptyResultText,
                                FixedColors::kToolTitle,
                                FixedColors::kBadgeShanghaiShenzhen,
                                FixedColors::kBadgeHongKong,
                                FixedColors::kBadgeUs,
                                FixedColors::kBadgeHeld,
                                FixedColors::kAccountLoss,
                                FixedColors::kLink,
                                FixedColors::kInviteText,
                                FixedColors::kInviteBorder,
                                FixedColors::kExpandIcon,
                                FixedColors::kNoticeText,
                                FixedColors::kNoticeGround,
                                FixedColors::kLinkBorder,
                                FixedColors::kLinkDisabled,
                                FixedColors::kCaution,
                                FixedColors::kOtherSide,
                                FixedColors::kEmptyValue,
                                FixedColors::kCheckClear,
                                FixedColors::kApplyDisabled,
                                FixedColors::kNeverRemind,
                                FixedColors::kTextOnBrightAccent,
                                FixedColors::kTileHover,
                                FixedColors::kBrand,
                                FixedColors::kBrandHover,
                                FixedColors::kBrandDisabled,
                                FixedColors::kSignInGround,
                                FixedColors::kSignInButtonText,
                                FixedColors::kSplashStrip,
                                FixedColors::kSplashBar,
                                FixedColors::kUpdateBackground,
                                FixedColors::kUpdateHeader,
                                FixedColors::kUpdateTitle,
                                FixedColors::kUpdateLine,
                                FixedColors::kUpdateLaterBackground,
                                FixedColors::kUpdateLaterText,
                                FixedColors::kUpdateText,
                                FixedColors::kWindowIcon,
                                FixedColors::kWindowHoverBackground,
                                FixedColors::kWindowCloseBackground,
                                FixedColors::kWindowCloseIconHover,
                                FixedColors::kInputDisabledBorder,
                                FixedColors::kInputFocusedBorder,
                                FixedColors::kCheckCodeText,
                                FixedColors::kCheckCodeBackground,
                                FixedColors::kIndicatorLine1,
                                FixedColors::kIndicatorLine2,
                                FixedColors::kIndicatorLine3,
                                FixedColors::kCrosshairLabelBox,
                                FixedColors::kCrosshairLabelText,
                                FixedColors::kMinuteRsiLine,
                                FixedColors::kLegendPrice,
                                FixedColors::kLegendAverage,
                                FixedColors::kLegendChange,
                                FixedColors::kLegendChangePercent,
                                FixedColors::kLegendAmount,
                                FixedColors::kZeroLine};
  QSet<QRgb> colors(std::begin(kFixed), std::end(kFixed));
  for (const ThemeColorEntry& entry : pcThemeColorEntries()) colors.insert(dark ? entry.dark : entry.light);
  // A faint design colour (a notice's tint) shows as laid over the theme's grounds.
  QSet<QRgb> laid;
  for (const QRgb faint : colors) {
    if (qAlpha(faint) == 255) continue;
    for (const QRgb ground : colors)
      if (qAlpha(ground) == 255) laid.insert(over(QColor::fromRgba(faint), QColor::fromRgba(ground)).rgba());
  }
  return colors + laid;
}

class Reader {
 public:
  Reader(QWidget* root, QList<LayoutCheck::Finding>& out, QList<LayoutCheck::Finding>& design)
      : root_(root),
        picture_(root->grab().toImage().convertToFormat(QImage::Format_RGB32)),
        out_(out),
        design_(design),
        dark_(ThemeUtils::isDark()),
        ours_(designColors(dark_)) {}

  void read(QWidget* widget) {
    if (!widget->isEnabled()) return;
    if (const std::optional<TextRoom> room = TextRoom::of(widget)) {
      // The placeholder of an empty field is dim on purpose.
      if (const auto* edit = qobject_cast<const QLineEdit*>(widget); edit && edit->text().isEmpty()) return;
      const QRect drawn = room->fit().drawn & widget->rect();
      judge(widget, room->text, widget->palette().color(widget->foregroundRole()), room->font, drawn);
      return;
    }
    const auto* view = qobject_cast<const QAbstractItemView*>(widget->parentWidget());
    if (qobject_cast<const QAbstractScrollArea*>(widget) || (view && view->viewport() != widget)) return;
    for (const PaintedText& text : PaintedTextRecorder::of(widget))
      judge(widget, text.text, text.color, text.font, text.box.toAlignedRect() & widget->rect());
  }

 private:
  void judge(const QWidget* widget, const QString& text, const QColor& color, const QFont& font, const QRect& box) {
    if (text.trimmed().isEmpty() || box.isEmpty()) return;
    const int pixels = pixelsOf(font);
    if (pixels < TextLookCheck::kSmallestTextPx && !isMark(text)) {
      const QSize least(TextLookCheck::kSmallestTextPx, TextLookCheck::kSmallestTextPx);
      const QString shown = QStringLiteral("%1 (%2 px)").arg(text).arg(pixels);
      // Named by the kind of view whose design it is.
      if (const QWidget* designed = smallByDesign(widget))
        design_.append({LayoutCheck::Kind::SmallText, QString::fromLatin1(designed->metaObject()->className()), shown,
                        box.size(), least});
      else
        out_.append({LayoutCheck::Kind::SmallText, LayoutCheck::pathOf(widget, root_), shown, box.size(), least});
    }
    // Only what shows of it: a box the window, a scroll area's view or a
    // widget over it (an open list) covers is read where it shows; a text
    // more than half hidden is not read.
    const QRegion shown = (widget->visibleRegion() & box) - coveringSiblings(widget);
    if (2 * area(shown) < box.width() * box.height()) return;
    // A translucent text's ink takes the colours of what it is over.
    const std::optional<QRgb> ink = color.alpha() == 255 ? std::optional<QRgb>(color.rgb()) : std::nullopt;
    const std::optional<QColor> ground = groundIn(picture_, shown.translated(widget->mapTo(root_, QPoint())), ink);
    if (!ground) return;
    const double ratio = TextLookCheck::contrast(over(color, *ground), *ground);
    if (ratio >= TextLookCheck::kLeastContrast) return;
    const LayoutCheck::Finding finding{LayoutCheck::Kind::Contrast, LayoutCheck::pathOf(widget, root_),
                                       QStringLiteral("%1 (%2 on %3, %4:1)")
                                           .arg(text, color.name(QColor::HexArgb), ground->name())
                                           .arg(ratio, 0, 'f', 2),
                                       box.size(), box.size()};
    // The design's own colours on the design's own ground: kept as designed, and named.
    // (No design draws a text all but invisible on its ground.)
    if (ratio >= kLeastDesignContrast && ours_.contains(color.rgba()) && ours_.contains(ground->rgba()))
      design_.append(finding);
    else
      out_.append(finding);
  }

  // What widgets stacked over `widget` (an open list, a popup panel) hide of
  // it, in its coordinates: the later siblings of it and of its parents up
  // to the window that draw a ground of their own.
  QRegion coveringSiblings(const QWidget* widget) const {
    QRegion covered;
    for (const QWidget* level = widget; level && level != root_; level = level->parentWidget()) {
      const QWidget* parent = level->parentWidget();
      if (!parent) break;
      const QObjectList& siblings = parent->children();
      for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(level)) + 1; i < siblings.size(); ++i) {
        if (const auto* over = qobject_cast<const QWidget*>(siblings[i])) addGrounds(over, widget, covered);
      }
    }
    return covered;
  }

  // The boxes of `over` and of the widgets in it that draw a ground, in `widget`'s coordinates.
  void addGrounds(const QWidget* over, const QWidget* widget, QRegion& covered) const {
    if (over->isWindow() || !over->isVisible()) return;
    if (drawsGround(over)) {
      covered += QRect(widget->mapFrom(root_, over->mapTo(root_, QPoint())), over->size());
      return;
    }
    for (const QObject* child : over->children())
      if (const auto* inner = qobject_cast<const QWidget*>(child)) addGrounds(inner, widget, covered);
  }

  static bool drawsGround(const QWidget* widget) {
    return widget->autoFillBackground() || widget->testAttribute(Qt::WA_StyledBackground) ||
           widget->testAttribute(Qt::WA_OpaquePaintEvent) || qobject_cast<const QAbstractScrollArea*>(widget);
  }

  // The widget, or the scroll area whose rows it paints, marked as drawing
  // texts small by design.
  static const QWidget* smallByDesign(const QWidget* widget) {
    if (StyleText::isSmallByDesign(widget)) return widget;
    const QWidget* area = widget->parentWidget();
    if (area && qobject_cast<const QAbstractScrollArea*>(area) && StyleText::isSmallByDesign(area)) return area;
    return nullptr;
  }

  QWidget* root_;
  QImage picture_;
  QList<LayoutCheck::Finding>& out_;
  QList<LayoutCheck::Finding>& design_;
  bool dark_;
  QSet<QRgb> ours_;
};

}  // namespace

double TextLookCheck::contrast(const QColor& text, const QColor& ground) {
  const double a = luminance(text);
  const double b = luminance(ground);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QList<LayoutCheck::Finding> TextLookCheck::inspect(QWidget* root, QList<LayoutCheck::Finding>* designPairs) {
  QList<LayoutCheck::Finding> findings;
  QList<LayoutCheck::Finding> design;
  Reader reader(root, findings, design);
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    // A dialog over the window is a window of its own, read on its own.
    if (widget->isVisible() && widget->window() == root && !widget->visibleRegion().isEmpty()) reader.read(widget);
  }
  if (designPairs) *designPairs += design;
  return findings;
}
