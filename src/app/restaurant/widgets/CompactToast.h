#pragma once
// The compact toasts of the service displays: a dark pill with an icon and one line of text,
// each shown for a while. queue() waits behind the toast on screen; replace() closes it and
// shows at once (waiting toasts keep their turn).
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include <deque>

class CompactToast : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(QString message READ message NOTIFY currentChanged)
    Q_PROPERTY(QColor color READ color NOTIFY currentChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY currentChanged)
    Q_PROPERTY(int waiting READ waiting NOTIFY currentChanged)

public:
    struct Toast {
        QString message;
        QColor color;
        QString icon;
    };

    explicit CompactToast(QObject *parent = nullptr);

    bool showing() const { return m_current.has_value(); }
    QString message() const { return m_current ? m_current->message : QString(); }
    QColor color() const { return m_current ? m_current->color : QColor(); }
    QString icon() const { return m_current ? m_current->icon : QString(); }
    int waiting() const { return int(m_waiting.size()); }
    // How long each toast stays (2 s; tests shorten it).
    void setShowMs(int ms) { m_showMs = ms; }

    Q_INVOKABLE void queue(const QString &message, const QColor &color, const QString &icon);
    Q_INVOKABLE void replace(const QString &message, const QColor &color, const QString &icon);

Q_SIGNALS:
    void currentChanged();

private:
    void showNext();
    std::optional<Toast> m_current;
    std::deque<Toast> m_waiting;
    QTimer m_timer;
    int m_showMs = 2000;
};
