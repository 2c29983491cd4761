#pragma once
// The message banner: the one way operations tell the user how they ended.
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <deque>

class RestaurantSnackbar {
public:
    enum class Style { success, error, info, warning, custom };

    struct Request {
        QString message;
        QColor fill;
        Style style = Style::custom;
    };

    // Shows one banner; callers never wait for it.
    static void show(const QString &message, const QColor &fill);
    static void success(const QString &message);
    static void error(const QString &message);
    static void info(const QString &message);
    // The cart's warning for a line below what was ordered.
    static void warning();
    static void warning(const QString &message);

    static QColor colorFor(Style style);

    // Tests observe every request through a listener (one at a time; null removes it).
    using Listener = std::function<void(const Request &)>;
    static void setListener(Listener listener);

private:
    static void dispatch(const Request &request);
};

// The banner queue behind the overlay: one banner at a time, in request order. A request
// closes the banner on screen at that moment; banners waiting behind it are never dropped
// and each stays its full time.
class RestaurantSnackbarQueue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString message READ message NOTIFY currentChanged)
    Q_PROPERTY(QColor fill READ fill NOTIFY currentChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(int waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(int slideMs READ slideMs CONSTANT)

public:
    enum class Phase { Hidden, Entering, Shown, Leaving };
    Q_ENUM(Phase)

    static RestaurantSnackbarQueue *instance();
    static RestaurantSnackbarQueue *create(class QQmlEngine *, class QJSEngine *);

    // No default constructor: QML takes the run's instance through create().
    explicit RestaurantSnackbarQueue(QObject *parent);

    void enqueue(const QString &message, const QColor &fill,
                 RestaurantSnackbar::Style style = RestaurantSnackbar::Style::custom);
    // The user swiped the banner away.
    Q_INVOKABLE void dismiss();

    QString message() const { return m_message; }
    QColor fill() const { return m_fill; }
    Phase phase() const { return m_phase; }
    int waiting() const { return int(m_waiting.size()); }
    int slideMs() const { return m_slideMs; }

    // For tests: shorter durations (slide in/out, time on screen).
    void setDurations(int slideMs, int shownMs);
    // How long a banner stays on screen: the usual time, and for an error long enough to read
    // it: twice that at least, longer for a long text (some 15 characters a second at the
    // usual 2 s), at most eight times it. It can be swiped away before.
    int shownMsFor(RestaurantSnackbar::Style style, const QString &message) const;
    // Drops everything (tests, sign-out never needs it).
    void reset();

Q_SIGNALS:
    void currentChanged();
    void phaseChanged();
    void waitingChanged();

private:
    void setPhase(Phase phase);
    void startLeaving();
    void showNext();
    void onTimer();

    std::deque<RestaurantSnackbar::Request> m_waiting;
    QString m_message;
    QColor m_fill;
    RestaurantSnackbar::Style m_style = RestaurantSnackbar::Style::custom;
    Phase m_phase = Phase::Hidden;
    QTimer m_timer;
    int m_slideMs = 250;
    int m_shownMs = 2000;
};
