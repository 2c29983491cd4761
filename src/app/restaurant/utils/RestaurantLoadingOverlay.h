#pragma once
// The loading overlay over every screen: a spinner with a text while a long operation (printing)
// runs, ended by a short success or error notice. The run's overlay shows what the run's thermal
// printer reports (RestaurantPrinterProgress.h).
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

class RestaurantLoadingOverlay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    enum class State { Hidden, Loading, Success, Error };
    Q_ENUM(State)

    static constexpr int noticeMs = 2000;

    // No default constructor: QML takes the run's instance through create().
    explicit RestaurantLoadingOverlay(QObject *parent);
    static RestaurantLoadingOverlay *instance();
    static RestaurantLoadingOverlay *create(class QQmlEngine *, class QJSEngine *);

    State state() const { return m_state; }
    QString message() const { return m_message; }

    Q_INVOKABLE void show(const QString &message = QString());
    Q_INVOKABLE void success(const QString &message);
    Q_INVOKABLE void error(const QString &message);
    Q_INVOKABLE void hide();

Q_SIGNALS:
    void changed();

private:
    void set(State state, const QString &message);
    State m_state = State::Hidden;
    QString m_message;
    QTimer m_timer;
};
