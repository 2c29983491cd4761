/*
 * Turns a request for a banner into a timed sequence on screen. The static calls pick a colour and
 * meet in dispatch(), which tells the listener and then hands the request to the one queue. The
 * queue is a small state machine: Hidden, Entering, Shown, Leaving, with one timer that moves it
 * on and is started anew for each step. QML reads the current banner and phase through the queue's
 * properties.
 */
#include "restaurant/utils/RestaurantSnackbar.h"

#include "restaurant/controllers/cart/CartDomain.h"

#include <QtQml/QQmlEngine>

#include <algorithm>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace {
// Returned by reference, so that setListener() and dispatch() work on the same function; it is
// made on first use.
RestaurantSnackbar::Listener &listener()
{
    static RestaurantSnackbar::Listener l;
    return l;
}
}  // namespace

void RestaurantSnackbar::dispatch(const Request &request)
{
    // Calling an empty std::function throws, hence the test. The queue gets the request whether or
    // not a listener is set.
    if (listener())
        listener()(request);
    RestaurantSnackbarQueue::instance()->enqueue(request.message, request.fill, request.style);
}

void RestaurantSnackbar::show(const QString &message, const QColor &fill)
{
    dispatch({message, fill, Style::custom});
}

void RestaurantSnackbar::success(const QString &message) { dispatch({message, colorFor(Style::success), Style::success}); }
void RestaurantSnackbar::error(const QString &message) { dispatch({message, colorFor(Style::error), Style::error}); }
void RestaurantSnackbar::info(const QString &message) { dispatch({message, colorFor(Style::info), Style::info}); }
void RestaurantSnackbar::warning() { warning(CartDomain::belowOrderedText); }
void RestaurantSnackbar::warning(const QString &message) { dispatch({message, colorFor(Style::warning), Style::warning}); }

QColor RestaurantSnackbar::colorFor(Style style)
{
    switch (style) {
    case Style::success:
        return QColor(theme::emerald800);
    case Style::error:
        return QColor(theme::red800);
    case Style::info:
        return QColor(theme::surfaceDark);
    case Style::warning:
        return QColor(theme::orange800);
    // A custom banner brings its own fill through show(); asked for here, it gets the same dark
    // surface as info.
    case Style::custom:
        break;
    }
    return QColor(theme::surfaceDark);
}

void RestaurantSnackbar::setListener(Listener l) { listener() = std::move(l); }

// Made on first use and not deleted, so callers may keep the pointer for the whole run.
RestaurantSnackbarQueue *RestaurantSnackbarQueue::instance()
{
    static RestaurantSnackbarQueue *queue = new RestaurantSnackbarQueue(nullptr);
    return queue;
}

RestaurantSnackbarQueue *RestaurantSnackbarQueue::create(QQmlEngine *, QJSEngine *)
{
    // QML must get the very object that dispatch() feeds. C++ ownership keeps the engine from
    // deleting it.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

RestaurantSnackbarQueue::RestaurantSnackbarQueue(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RestaurantSnackbarQueue::onTimer);
}

void RestaurantSnackbarQueue::setDurations(int slideMs, int shownMs)
{
    m_slideMs = slideMs;
    m_shownMs = shownMs;
}

void RestaurantSnackbarQueue::reset()
{
    m_timer.stop();
    m_waiting.clear();
    m_message.clear();
    setPhase(Phase::Hidden);
    Q_EMIT currentChanged();
    Q_EMIT waitingChanged();
}

// Reading time for an error is the usual time per 30 characters, held between two and eight times
// the usual. At 2000 ms, 90 characters give 6000 ms, 20 characters are raised to 4000 and 300 are
// cut to 16000. The 64-bit product cannot overflow on a long text.
int RestaurantSnackbarQueue::shownMsFor(RestaurantSnackbar::Style style, const QString &message) const
{
    if (style != RestaurantSnackbar::Style::error)
        return m_shownMs;
    const qint64 reading = qint64(m_shownMs) * message.size() / 30;
    return int(std::clamp(reading, 2 * qint64(m_shownMs), 8 * qint64(m_shownMs)));
}

void RestaurantSnackbarQueue::enqueue(const QString &message, const QColor &fill, RestaurantSnackbar::Style style)
{
    // A banner on screen starts closing now; the ones waiting keep their turn.
    if (m_phase == Phase::Entering || m_phase == Phase::Shown)
        startLeaving();
    m_waiting.push_back({message, fill, style});
    Q_EMIT waitingChanged();
    // Only an idle queue starts here. In Leaving, the timer's next timeout takes the new request
    // up.
    if (m_phase == Phase::Hidden)
        showNext();
}

void RestaurantSnackbarQueue::dismiss()
{
    if (m_phase == Phase::Entering || m_phase == Phase::Shown)
        startLeaving();
}

void RestaurantSnackbarQueue::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    Q_EMIT phaseChanged();
}

void RestaurantSnackbarQueue::startLeaving()
{
    setPhase(Phase::Leaving);
    // Starting the running timer again replaces what was left of its time, so the cut-short phase
    // sends no timeout of its own.
    m_timer.start(m_slideMs);
}

void RestaurantSnackbarQueue::showNext()
{
    if (m_waiting.empty()) {
        setPhase(Phase::Hidden);
        return;
    }
    // A copy, because pop_front() destroys the element.
    const auto next = m_waiting.front();
    m_waiting.pop_front();
    m_message = next.message;
    m_fill = next.fill;
    m_style = next.style;
    Q_EMIT currentChanged();
    Q_EMIT waitingChanged();
    // Entering is announced after the text and fill are in place, so that the banner slides in
    // with its own content.
    setPhase(Phase::Entering);
    m_timer.start(m_slideMs);
}

void RestaurantSnackbarQueue::onTimer()
{
    // With the default times, an undisturbed banner that is no error takes 250 ms to enter, 2000
    // shown and 250 to leave.
    switch (m_phase) {
    case Phase::Entering:
        setPhase(Phase::Shown);
        m_timer.start(shownMsFor(m_style, m_message));
        break;
    case Phase::Shown:
        startLeaving();
        break;
    case Phase::Leaving:
        setPhase(Phase::Hidden);
        showNext();
        break;
    case Phase::Hidden:
        break;
    }
}
