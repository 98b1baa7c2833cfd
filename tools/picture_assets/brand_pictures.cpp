/*
 * Paints the larger pictures with QPainter and hands them out by name: find() looks a string up in
 * a fixed table and answers the matching drawing. Each drawing takes the painter, the picture's
 * size and an Ink, which several leave unused. Some work directly in the units of the given size,
 * others stretch the painter to a 100 by 100 grid and use fixed coordinates. Pen, brush and scale
 * are left changed afterwards, so a drawing expects a painter whose state is fresh or restored by
 * the caller.
 */
#include "picture_assets/brand_pictures.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace picture_assets::brand_pictures {

namespace {

const QString kBrandName = QStringLiteral("Seldra");
// fromRgba() keeps the alpha byte, so the leading FF is needed for an opaque colour.
const QColor kGoldLight = QColor::fromRgba(0xFFFCBD31);
const QColor kGoldDeep = QColor::fromRgba(0xFFDD8A06);

// The second family is the fallback for when the first is not installed. Pixel sizes are whole
// numbers, hence the rounding, while the spacing follows the unrounded size: 30 gives 1.2 pixels
// between letters.
QFont brandFont(qreal pixelSize, QFont::Weight weight) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(qRound(pixelSize));
  font.setWeight(weight);
  font.setLetterSpacing(QFont::AbsoluteSpacing, pixelSize * 0.04);
  return font;
}

// The gradient runs corner to corner in the painter's own coordinates, so callers pass the box of
// the shape they fill; with another box the shape would show just part of the run from light to
// deep.
QLinearGradient goldGradient(const QRectF& box) {
  QLinearGradient gold(box.topLeft(), box.bottomRight());
  gold.setColorAt(0, kGoldLight);
  gold.setColorAt(1, kGoldDeep);
  return gold;
}

// The monogram: a white "S" of two open rings on a gold ground.
void monogram(QPainter& p, const QRectF& box, bool round) {
  // The shorter side sets corners, rings and stroke, so the letter keeps its proportions even when
  // the ground is not square.
  const qreal side = std::min(box.width(), box.height());
  p.setPen(Qt::NoPen);
  p.setBrush(goldGradient(box));
  if (round)
    p.drawEllipse(box);
  else
    p.drawRoundedRect(box, side * 0.22, side * 0.22);
  // With a side of 100 the radius is 15: two 30 by 30 rings stacked so that they touch at the
  // centre of the box.
  const qreal r = side * 0.15;
  const QPointF c = box.center();
  const QRectF top(c.x() - r, c.y() - 2 * r, 2 * r, 2 * r);
  const QRectF bottom(c.x() - r, c.y(), 2 * r, 2 * r);
  QPainterPath s;
  // Qt counts degrees anticlockwise from three o'clock. The upper arc runs from 35 to 270, the
  // bottom of its ring, which is the same point as 90 on the lower ring. The lower arc then turns
  // the other way, so the two join without a gap.
  s.arcMoveTo(top, 35);
  s.arcTo(top, 35, 235);
  s.arcTo(bottom, 90, -235);
  p.setPen(roundPen(Qt::white, side * 0.12));
  // drawPath() also fills open paths, so the gold brush has to go before the letter is stroked.
  p.setBrush(Qt::NoBrush);
  p.drawPath(s);
}

void monogramSquare(QPainter& p, const QSizeF& size, const Ink&) { monogram(p, QRectF(QPointF(0, 0), size), false); }
void monogramRound(QPainter& p, const QSizeF& size, const Ink&) { monogram(p, QRectF(QPointF(0, 0), size), true); }

// Monogram and name side by side, for the title bar.
void titleMark(QPainter& p, const QSizeF& size, const Ink& ink) {
  // Leaves 2 units above and below the mark. At a height of 32 the mark is 28 wide and ends at 30,
  // and the name starts at 36.
  const qreal mark = size.height() - 4;
  monogram(p, QRectF(2, 2, mark, mark), false);
  p.setFont(brandFont(size.height() * 0.62, QFont::DemiBold));
  p.setPen(ink.dark ? Qt::white : QColor::fromRgba(0xFF222222));
  p.drawText(QRectF(mark + 8, 0, size.width() - mark - 8, size.height()), Qt::AlignLeft | Qt::AlignVCenter, kBrandName);
}

// A gently rising market line: deterministic, so builds repeat the picture.
QPainterPath risingLine(const QRectF& area, int points) {
  // Cuts the width into the given number of segments, so the path has one vertex more than that.
  // The count must be at least 1, because it is the divisor of t.
  QPainterPath line;
  for (int i = 0; i <= points; ++i) {
    const qreal t = qreal(i) / points;
    // The two waves together stay within 0.1 of the height. The line therefore peaks below 0.75 +
    // 0.1 + 0.08 = 0.93 of the area and does not leave it at the top.
    const qreal wave = std::sin(t * 9.0) * 0.07 + std::sin(t * 23.0) * 0.03;
    const QPointF at(area.left() + t * area.width(), area.bottom() - (t * 0.75 + wave + 0.08) * area.height());
    i == 0 ? line.moveTo(at) : line.lineTo(at);
  }
  return line;
}

// Paints from back to front: sky, grid lines, glows, chart, then mark and name. The sky, the chart
// and the horizontal centring follow the size, but the glows and the heights of mark, name and
// rule are fixed, so a new picture size needs those numbers checked.
void loginPicture(QPainter& p, const QSizeF& size, const Ink&) {
  const QRectF all(QPointF(0, 0), size);
  QLinearGradient sky(all.topLeft(), all.bottomRight());
  sky.setColorAt(0, plain::kNight);
  sky.setColorAt(0.6, QColor(0x12, 0x2C, 0x4F));
  sky.setColorAt(1, QColor(0x0E, 0x3B, 0x4A));
  p.fillRect(all, sky);

  p.setPen(QPen(QColor(255, 255, 255, 14), 1));
  // The spacing is fixed, so a taller picture gets more lines, not wider gaps: a height of 420
  // gives nine, from 42 to 378.
  for (qreal y = 42; y < size.height(); y += 42) p.drawLine(QPointF(0, y), QPointF(size.width(), y));

  struct Glow {
    qreal x, y, r;
    QColor color;
  };
  const Glow glows[] = {{250, 70, 60, QColor(0xFC, 0xBD, 0x31, 26)},
                        {40, 300, 80, QColor(0x29, 0x92, 0xE4, 22)},
                        {230, 330, 34, QColor(255, 255, 255, 12)}};
  p.setPen(Qt::NoPen);
  for (const Glow& g : glows) {
    QRadialGradient glow(QPointF(g.x, g.y), g.r);
    glow.setColorAt(0, g.color);
    glow.setColorAt(1, Qt::transparent);
    p.setBrush(glow);
    p.drawEllipse(QPointF(g.x, g.y), g.r, g.r);
  }

  // The chart takes the band from 55% to 95% of the height, for example 220 to 380 of 400.
  const QRectF chart(0, size.height() * 0.55, size.width(), size.height() * 0.4);
  const QPainterPath line = risingLine(chart, 60);
  // The fill needs a closed copy that reaches down to the bottom edge. The line itself stays open,
  // or its stroke would also run along the sides and the bottom.
  QPainterPath area = line;
  area.lineTo(size.width(), size.height());
  area.lineTo(0, size.height());
  area.closeSubpath();
  // Fades to nothing at the bottom of the picture, not of the chart, so that the fill shows no
  // lower edge.
  QLinearGradient under(0, chart.top(), 0, size.height());
  under.setColorAt(0, QColor(0xF2, 0xBE, 0x49, 48));
  under.setColorAt(1, QColor(0xF2, 0xBE, 0x49, 0));
  p.fillPath(area, under);
  p.setPen(roundPen(plain::kSignInAccent, 2.5));
  // Without this the open line would be filled with the brush of the last glow.
  p.setBrush(Qt::NoBrush);
  p.drawPath(line);

  const qreal mark = 64;
  // The mark covers 112 to 176, the name 190 to 234, and the short rule lies at 246.
  monogram(p, QRectF((size.width() - mark) / 2, 112, mark, mark), false);
  p.setFont(brandFont(30, QFont::Bold));
  p.setPen(Qt::white);
  const QRectF name(0, 190, size.width(), 44);
  p.drawText(name, Qt::AlignCenter, kBrandName);
  p.setPen(roundPen(plain::kSignInAccent, 2));
  p.drawLine(QPointF(size.width() / 2 - 18, 246), QPointF(size.width() / 2 + 18, 246));
}

// Soft disc behind the placeholders and the update picture.
void halo(QPainter& p, const QSizeF& size, const QColor& color) {
  // Works in the units of the picture's size, so it has to run before a caller scales the painter
  // to the 100-unit grid. On a square picture the glow reaches full transparency exactly at the
  // rim of the disc.
  QRadialGradient glow(QPointF(size.width() / 2, size.height() / 2), size.width() / 2);
  QColor inner = color;
  inner.setAlpha(60);
  glow.setColorAt(0, inner);
  glow.setColorAt(0.7, QColor(color.red(), color.green(), color.blue(), 28));
  glow.setColorAt(1, Qt::transparent);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QRectF(QPointF(0, 0), size));
}

void updatePicture(QPainter& p, const QSizeF& size, const Ink&) {
  halo(p, size, plain::kBlue);
  // From here on coordinates run from 0 to 100. Width and height are scaled apart, so a picture
  // that is not square is stretched.
  p.scale(size.width() / 100, size.height() / 100);
  // The flag is fixed to true instead of following the ink, so the tray has the same colour
  // whatever the ink says.
  p.setPen(roundPen(themeColor("COLOR_C5CDD8_888888", true), 4));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{{27, 58}, {27, 73}, {73, 73}, {73, 58}});
  p.setPen(roundPen(kGoldLight, 5));
  p.drawLine(QPointF(50, 63), QPointF(50, 24));
  p.drawPolyline(QPolygonF{{37, 37}, {50, 24}, {63, 37}});
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFC, 0xBD, 0x31, 150));
  p.drawEllipse(QPointF(30, 30), 2.2, 2.2);
  p.drawEllipse(QPointF(71, 42), 1.8, 1.8);
  p.drawEllipse(QPointF(66, 22), 1.4, 1.4);
}

// Works on a copy, since setAlpha() changes the colour in place. Alpha runs from 0 to 255, so 50
// is about a fifth.
QColor softGrey(int alpha) {
  QColor c = plain::kGrey;
  c.setAlpha(alpha);
  return c;
}

void noTradeLogin(QPainter& p, const QSizeF& size, const Ink&) {
  halo(p, size, plain::kGrey);
  p.scale(size.width() / 100, size.height() / 100);
  p.setPen(roundPen(plain::kGrey, 2.5));
  p.setBrush(softGrey(50));
  p.drawRoundedRect(QRectF(16, 28, 60, 40), 6, 6);
  p.drawLine(QPointF(16, 40), QPointF(76, 40));
  p.drawLine(QPointF(25, 55), QPointF(45, 55));
  p.setPen(roundPen(kGoldLight, 3.5));
  p.setBrush(Qt::NoBrush);
  QPainterPath shackle;
  shackle.moveTo(63, 58);
  shackle.lineTo(63, 53);
  // The box's leftmost point is (63, 53), where the leg ends. The negative sweep goes clockwise
  // over the top to (79, 53). The lock's body is painted afterwards and covers the feet of both
  // legs.
  shackle.arcTo(QRectF(63, 45, 16, 16), 180, -180);
  shackle.lineTo(79, 58);
  p.drawPath(shackle);
  p.setPen(Qt::NoPen);
  p.setBrush(goldGradient(QRectF(57, 58, 28, 22)));
  p.drawRoundedRect(QRectF(57, 58, 28, 22), 4, 4);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(71, 67), 2.6, 2.6);
  p.drawRect(QRectF(70, 67, 2, 6));
}

void noTradeAccount(QPainter& p, const QSizeF& size, const Ink&) {
  halo(p, size, plain::kGrey);
  p.scale(size.width() / 100, size.height() / 100);
  p.setPen(roundPen(plain::kGrey, 2.5));
  p.setBrush(softGrey(50));
  p.drawRoundedRect(QRectF(24, 16, 44, 60), 6, 6);
  // The last line is shorter, like the end of a paragraph. Comparing with == is sound here because
  // y is a copy of the same literal.
  for (qreal y : {32.0, 42.0, 52.0}) p.drawLine(QPointF(33, y), QPointF(y == 52.0 ? 48 : 59, y));
  p.setPen(Qt::NoPen);
  p.setBrush(goldGradient(QRectF(55, 58, 26, 26)));
  // Centre and radius match the gradient's box, 55 to 81 across and 58 to 84 down.
  p.drawEllipse(QPointF(68, 71), 13, 13);
  p.setPen(roundPen(Qt::white, 3));
  p.drawLine(QPointF(68, 64.5), QPointF(68, 77.5));
  p.drawLine(QPointF(61.5, 71), QPointF(74.5, 71));
}

// A page with a folded corner, drawn on the 100-unit grid.
void page(QPainter& p, const QRectF& box, const QColor& line) {
  // A box 52 wide gives a fold of 15.6. The outline cuts that corner off and the polyline at the
  // end draws the flap's two inner edges.
  const qreal fold = box.width() * 0.3;
  QPainterPath sheet;
  sheet.moveTo(box.topLeft());
  sheet.lineTo(box.right() - fold, box.top());
  sheet.lineTo(box.right(), box.top() + fold);
  sheet.lineTo(box.bottomRight());
  sheet.lineTo(box.bottomLeft());
  sheet.closeSubpath();
  p.setPen(roundPen(line, 3));
  p.setBrush(softGrey(40));
  p.drawPath(sheet);
  p.drawPolyline(QPolygonF{
      {box.right() - fold, box.top()}, {box.right() - fold, box.top() + fold}, {box.right(), box.top() + fold}});
}

// Uses grid coordinates, so the painter must already be scaled.
void pdfBadge(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(plain::kRed);
  p.drawRoundedRect(QRectF(14, 52, 50, 22), 4, 4);
  p.setPen(roundPen(Qt::white, 3));
  // "PDF" as three simple strokes, so the picture needs no font.
  QPainterPath letters;
  letters.moveTo(22, 69);
  letters.lineTo(22, 57);
  // The arc starts at the top of its box, (23, 57), and arcTo() bridges the one unit from the stem
  // by itself.
  letters.arcTo(QRectF(18, 57, 10, 7), 90, -180);
  letters.lineTo(22, 64);
  letters.moveTo(34, 57);
  letters.lineTo(34, 69);
  // Starts at the foot of the stem, (34, 69), and swings through the right side back to its top,
  // which closes the letter.
  letters.arcTo(QRectF(28, 57, 12, 12), -90, 180);
  letters.moveTo(48, 69);
  letters.lineTo(48, 57);
  letters.lineTo(56, 57);
  letters.moveTo(48, 63);
  letters.lineTo(54, 63);
  p.setBrush(Qt::NoBrush);
  p.drawPath(letters);
}

void pdfShow(QPainter& p, const QSizeF& size, const Ink&) {
  p.scale(size.width() / 100, size.height() / 100);
  // The page goes first because the badge lies over it and sticks out past its left edge, 14
  // against 24.
  page(p, QRectF(24, 10, 52, 80), plain::kGrey);
  pdfBadge(p);
}

void pdfUpload(QPainter& p, const QSizeF& size, const Ink& ink) {
  p.scale(size.width() / 100, size.height() / 100);
  QColor frame = ink.line;
  // Qt measures dashes in pen widths, so a change of the 2.5 also changes the length of dashes and
  // gaps.
  p.setPen(QPen(frame, 2.5, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(6, 6, 88, 88), 10, 10);
  p.setPen(roundPen(ink.accent, 5));
  p.drawLine(QPointF(50, 70), QPointF(50, 30));
  p.drawPolyline(QPolygonF{{36, 44}, {50, 30}, {64, 44}});
}

void emptyWatchlist(QPainter& p, const QSizeF& size, const Ink& ink) {
  halo(p, size, plain::kGrey);
  p.scale(size.width() / 100, size.height() / 100);
  page(p, QRectF(24, 16, 46, 62), ink.line);
  p.setPen(roundPen(ink.line, 3));
  for (qreal y : {38.0, 48.0}) p.drawLine(QPointF(32, y), QPointF(52, y));
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, alternate between the outer and the inner radius. Since y
    // grows downwards, the start at -90 degrees puts the first tip straight up, at (68, 55).
    const qreal radius = i % 2 == 0 ? 15 : 7;
    const qreal angle = -M_PI / 2 + i * M_PI / 5;
    star << QPointF(68 + radius * std::cos(angle), 70 + radius * std::sin(angle));
  }
  p.setPen(roundPen(Qt::white, 2));
  p.setBrush(goldGradient(QRectF(53, 55, 30, 30)));
  p.drawPolygon(star);
}

// A deposit tile of the deposit chooser: a soft ground with a gold wave
// and three coin rings at the right, leaving the top row free for the label.
void goldenTile(QPainter& p, const QSizeF& size, const Ink& ink) {
  const QRectF box(QPointF(0, 0), size);
  QLinearGradient ground(box.topLeft(), box.bottomRight());
  ground.setColorAt(0, ink.dark ? QColor(0x2A, 0x31, 0x3F) : QColor(0xFF, 0xF8, 0xE8));
  ground.setColorAt(1, ink.dark ? QColor(0x1E, 0x24, 0x30) : QColor(0xFD, 0xEB, 0xC4));
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  p.drawRoundedRect(box, 4, 4);
  QPainterPath wave(QPointF(0, size.height() * 0.78));
  wave.cubicTo(QPointF(size.width() * 0.3, size.height() * 0.55), QPointF(size.width() * 0.6, size.height() * 1.0),
               QPointF(size.width(), size.height() * 0.62));
  wave.lineTo(size.width(), size.height());
  wave.lineTo(0, size.height());
  wave.closeSubpath();
  QColor waveColour = kGoldLight;
  waveColour.setAlpha(ink.dark ? 40 : 60);
  // The wave's outline ends in square lower corners, so it is clipped to the rounded tile. The
  // rings are drawn under the same clip.
  p.setClipPath([&] {
    QPainterPath rounded;
    rounded.addRoundedRect(box, 4, 4);
    return rounded;
  }());
  p.setBrush(waveColour);
  p.drawPath(wave);
  const qreal r = size.height() * 0.16;
  for (int i = 0; i < 3; ++i) {
    // Each ring sits 1.5 radii further left and a little higher, so neighbours overlap. At a
    // height of 100 the radius is 16 and the centres lie at 58, 52.4 and 46.8.
    const QPointF c(size.width() - r * (2.2 + i * 1.5), size.height() * 0.58 - i * r * 0.35);
    QColor ring = i == 0 ? kGoldDeep : kGoldLight;
    // Rings fade towards the left: 150, 115, 80 on dark and 190, 150, 110 on light.
    ring.setAlpha(ink.dark ? 150 - i * 35 : 190 - i * 40);
    p.setPen(roundPen(ring, r * 0.22));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
  }
  // Switched off so that the tile's clip does not cut what is painted next.
  p.setClipping(false);
}

}  // namespace

// The table is built on the first call and kept. A new picture needs an entry here to be
// reachable, and names must match exactly, including case.
line_icons::Drawing find(const QString& name) {
  static const QHash<QString, line_icons::Drawing> drawings = {
      {QStringLiteral("monogram_square"), monogramSquare},
      {QStringLiteral("monogram_round"), monogramRound},
      {QStringLiteral("title_mark"), titleMark},
      {QStringLiteral("login_picture"), loginPicture},
      {QStringLiteral("update_picture"), updatePicture},
      {QStringLiteral("no_trade_login"), noTradeLogin},
      {QStringLiteral("no_trade_account"), noTradeAccount},
      {QStringLiteral("pdf_show"), pdfShow},
      {QStringLiteral("pdf_upload"), pdfUpload},
      {QStringLiteral("empty_watchlist"), emptyWatchlist},
      {QStringLiteral("golden_tile"), goldenTile},
  };
  // value() leaves the table untouched for an unknown name. Callers have to test the answer before
  // they draw with it.
  return drawings.value(name, nullptr);
}

}  // namespace picture_assets::brand_pictures
