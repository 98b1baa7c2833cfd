#pragma once

#include "services/bean/finance/finance_record_model.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

// The financing contracts as a table of eleven columns; the rows are the
// records in the order of the reply. Texts are shown as received ("--" for
// an empty effective date, expiry date or renewal text), the server's words
// (term, renewal, status) in the current language.
class FinanceRecordTableModel final : public QAbstractTableModel {
 public:
  enum Role {
    kSelectedRole = Qt::UserRole + 1,  // bool: the row is the selected one
    kStatusColorRole,                  // QColor: the status column's, by the status as sent
  };

  struct Column {
    QString titleKey;  // translated when shown
    int weight;
  };
  static const QList<Column>& columns();
  static constexpr int kStatusColumn = 9;
  static constexpr int kRenewalColumn = 8;
  // The server's words that may not fit their column: each cell's tooltip holds its whole text.
  static constexpr int kElidingColumns[] = {kRenewalColumn, kStatusColumn};

  // The colour of a status text by the first fragment it contains; an
  // invalid colour means the row text colour.
  static QColor statusColor(const QString& status);

  explicit FinanceRecordTableModel(QObject* parent = nullptr);

  void setRecords(const QList<FinanceRecordModel>& records);
  const QList<FinanceRecordModel>& records() const { return records_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // "--" for an empty text, else the text.
  static QString dashWhenEmpty(const QString& text) { return text.isEmpty() ? QStringLiteral("--") : text; }
  // A term as the server words it ("3个月"): its count of months in the current
  // language; any other wording stays as sent.
  static QString termText(const QString& term);
  // The cell text of row `row`, column `column`.
  static QString cellText(const FinanceRecordModel& record, int column);

 private:
  QList<FinanceRecordModel> records_;
};
