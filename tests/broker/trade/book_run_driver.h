#pragma once

#include "broker/trade/book_run_claims.h"
#include "broker/trade/book_run_market.h"
#include "broker/trade/book_run_model.h"
#include "broker/trade/book_run_reader.h"
#include "broker/trade/book_run_served.h"
#include "broker/trade/book_run_steps.h"

#include "services/protobuf/trade_message.pb.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>

class LocalBroker;

// Drives the broker through its public paths for the invariant run: orders
// and cancels through the order engine as the trade connection calls it
// (the reply's answer, then its booking), the market (BookRunMarket), and
// the REST routes for algorithmic orders, money and every record it reads
// back (BookRunReader). The trade pushes are caught on their way to the
// customers' connections; the orders they tell of are the served orders,
// and the fills read from them go to the model.
class BookRunDriver {
 public:
  BookRunDriver(LocalBroker& broker, BookRunReader::Rest rest);
  ~BookRunDriver();

  const QList<qint64>& customers() const { return customers_; }
  const QList<RunSecurity>& securities() const { return securities_; }
  calculation_fund::RateTable rates() const { return reader_.rates(customers_.first()); }
  double lastPrice(qint64 stockId) const { return market_.lastOf(stockId); }

  // The book the run starts from: the seeded open orders cancelled (they
  // are only listed, never met by the market), one customer left with
  // little money by a withdrawal, and a full quote of every security.
  QStringList setUp(BookRunModel& model);
  // One step; answers what happened, as the run's log reads it.
  QString apply(const BookRunSteps::Step& step, const Served& now, BookRunModel& model, const BookRunClaims& claims);
  // The fills the pushes told of since the last call, judged and booked by
  // the model (answers the rules they broke); `happened` gets a line for each.
  QStringList takeFills(BookRunModel& model, QStringList& happened);
  // What the broker serves every customer now; `listed` also reads the open-orders list.
  Served read(bool listed);
  // An order checked as the trade connection checks it, without booking it.
  std::optional<QString> tryOrder(qint64 uid, qint64 stockId, int direction, int orderType, qint64 quantity,
                                  double price);

 private:
  struct Caught {
    qint64 uid = 0;
    OrderInfo info;
  };

  OrderReq orderOf(qint64 uid, qint64 stockId, int direction, int orderType, qint64 quantity, double price);
  QString placed(qint64 uid, qint64 stockId, int direction, int orderType, qint64 quantity, double price);
  QString cancelled(qint64 uid, qint64 orderNo);

  QString buy(const BookRunSteps::Step& step, const ServedCustomer& now, const BookRunClaims& claims);
  QString sell(const BookRunSteps::Step& step, const ServedCustomer& now);
  QString close(const BookRunSteps::Step& step, const ServedCustomer& now);
  QString shrink(const BookRunSteps::Step& step, const ServedCustomer& now);
  QString cancel(const BookRunSteps::Step& step, qint64 uid);
  QString algo(const BookRunSteps::Step& step, qint64 uid);
  QString stopAlgo(const BookRunSteps::Step& step, qint64 uid);
  QString deposit(const BookRunSteps::Step& step, qint64 uid, BookRunModel& model);
  QString withdraw(qint64 uid, const QString& currency, qint64 cents);

  LocalBroker& broker_;
  QList<qint64> customers_;
  QList<RunSecurity> securities_;
  BookRunReader reader_;
  BookRunMarket market_;
  std::map<std::pair<qint64, QString>, qint64> unitIds_;    // by customer and unit currency
  std::map<qint64, std::map<qint64, PushedOrder>> orders_;  // by customer, by number
  std::map<std::pair<qint64, qint64>, qint64> lastCloses_;  // what each customer last closed of each security
  int sceneSecurity_ = 0;                                   // the security of the scene being played
  QList<Caught> caught_;
  qint64 msgId_ = 0;
};
