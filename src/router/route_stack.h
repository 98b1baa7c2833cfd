#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QStackedLayout;

// The window's stack of routes. Pushing builds the route's page from the
// route table and shows it on top; replacing builds the new page and then
// removes the current route; a route that leaves the stack deletes its page
// and closes the controllers its page registered. The splash, pushed first,
// stays at the bottom for the whole session. GUI thread only.
class RouteStack : public QObject {
  Q_OBJECT
 public:
  // Pages are shown in `host` (may be null: pages are built but not shown).
  explicit RouteStack(QStackedLayout* host = nullptr, QObject* parent = nullptr);
  ~RouteStack() override;

  // The process-wide stack the application installed (nullptr before).
  static RouteStack* instance();
  static RouteStack* install(RouteStack* stack);

  // Unknown route names change nothing and answer false.
  bool push(const QString& route);
  bool replace(const QString& route);
  // Removes the top route unless it is the last one.
  bool pop();

  QString current() const;
  QStringList names() const;
  QWidget* currentPage() const;

 Q_SIGNALS:
  void changed();

 private:
  struct Entry {
    int id;
    QString name;
    QPointer<QWidget> page;
  };

  std::optional<Entry> build(const QString& route);
  void remove(const Entry& entry);
  void show();

  QPointer<QStackedLayout> host_;
  QList<Entry> entries_;
  int nextId_ = 1;
};
