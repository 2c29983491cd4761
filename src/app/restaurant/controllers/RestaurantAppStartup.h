#pragma once
// The application's start: builds the run's long-lived objects in order, waits only for the
// session restore, and chooses the first page from the restored token.
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

class RestaurantAppStartup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString firstScreen READ firstScreen NOTIFY readyChanged)

public:
    // No default constructor: QML takes the run's instance through create().
    explicit RestaurantAppStartup(QObject *parent);
    static RestaurantAppStartup *instance();
    static RestaurantAppStartup *create(class QQmlEngine *, class QJSEngine *);

    bool ready() const { return m_ready; }
    QString firstScreen() const { return m_firstScreen; }

    // Runs the start once (later calls do nothing); ready turns true at its end.
    Q_INVOKABLE void start();
    QCoro::Task<> run();

    // The first page for a restored token: the shell when it is present and not empty.
    static QString firstScreenFor(bool authenticated);

Q_SIGNALS:
    void readyChanged();

private:
    bool m_started = false;
    bool m_ready = false;
    QString m_firstScreen;
};
