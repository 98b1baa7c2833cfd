// The bank logos of the card list: small pictures the broker paints once at
// start and serves from its REST listener, one per bank of the seed.

#include "api_funds/bank_card_seed.h"

#include "broker_kinds.h"
#include "broker_modules.h"
#include "local_broker.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kBankLogoPixels = 32;

QByteArray paintBankLogo(QRgb colour) {
  QImage image(kBankLogoPixels, kBankLogoPixels, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colour));
    painter.drawEllipse(QRectF(0, 0, kBankLogoPixels, kBankLogoPixels));
    // A white square with a hole: the common mark of a bank.
    QPainterPath mark;
    mark.addRect(QRectF(9, 9, 14, 14));
    mark.addRect(QRectF(13, 13, 6, 6));
    painter.setBrush(Qt::white);
    painter.drawPath(mark);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

void installLogos(LocalBroker& broker) {
  for (const BankCardSeed::Bank& bank : BankCardSeed::banks()) {
    const QByteArray png = paintBankLogo(bank.colour);
    broker.routes().add(ServerKind::Rest, "GET", BankCardSeed::logoPath(QLatin1String(bank.code)),
                        [png](const HttpRequest&) {
                          HttpResponse response;
                          response.body = png;
                          response.setHeader("Content-Type", "image/png");
                          return response;
                        });
  }
}

}  // namespace

QD_BROKER_MODULE(bank_logos, installLogos)
