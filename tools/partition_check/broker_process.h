#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// The local broker as a process of its own (the local_broker program), so
// that it can be paused with SIGSTOP while its system goes on acknowledging
// what reaches its connections, then resumed with SIGCONT. It runs with
// QD_BROKER_PRINT_READS, printing a line for each order it reads: what
// reached the broker is judged from its own output.
class BrokerProcess : public QObject {
 public:
  BrokerProcess() = default;
  ~BrokerProcess() override;

  // Starts `program` with the build configuration `config` and waits until it
  // printed its ports; false (with `error`) when it did not.
  bool start(const QString& program, const QString& config, QString* error);
  quint16 restPort() const { return rest_; }
  quint16 tradePort() const { return trade_; }
  quint16 quotePort() const { return quote_; }

  bool pause();
  bool resume();
  bool paused() const { return paused_; }

  // Whether the broker printed that it read an order of `quantity`.
  bool readOrder(int quantity) const;

 private:
  void takeOutput();

  QProcess process_;
  QString pending_;
  QStringList lines_;
  quint16 rest_ = 0;
  quint16 trade_ = 0;
  quint16 quote_ = 0;
  bool paused_ = false;
};
