#pragma once
// The popups (dialogs, sheets, panels, pickers) open in a window, top-most first, and the one
// Escape closes: while a popup is open, Escape (and the mouse's Back button) closes the top-most
// one and does nothing else, whichever item or popup holds the keyboard focus. install() makes
// it so for the whole app: it sees Escape before any item or popup does.
//
// It also keeps a quick second tap from acting on what the first one changed: the later presses
// of a burst (each within the double-click time and distance of the one before) are not taken
// once the top-most popup is no longer the one of the burst's first press. A double tap on a
// button that opens a sheet leaves the sheet open (the second tap would have closed it as a tap
// outside, or acted on what it shows there), and a double tap on a button that closes one does
// not go on to tap what lay beneath it.
#include <QtCore/QObject>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

class RestaurantPopupStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RestaurantPopupStack(QObject *parent = nullptr);

    // From now on Escape, in any window of the app, closes its top-most popup first.
    Q_INVOKABLE void install();

    // The visible popups of item's window, the top-most first (higher z, then opened later);
    // tool tips and the notes that take no input (not modal, not closed by Escape) left out.
    static QList<QObject *> openPopups(const QQuickItem *item);
    // When a popup is open in item's window: closes the top-most one if Escape closes it (its
    // close policy) and returns true, so that the request goes no further. False when none is open.
    Q_INVOKABLE static bool closeTopmost(QQuickItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool escapeFilter(QObject *watched, QEvent *event);
    bool tapFilter(QObject *watched, QEvent *event);

    bool m_installed = false;
    // The burst of presses going on: its window, the top-most popup at its first press, and the
    // last press's time and place.
    QPointer<QObject> m_burstWindow;
    QPointer<QObject> m_burstTop;
    bool m_burstHadTop = false;
    quint64 m_lastPressTime = 0;
    QPointF m_lastPressAt;
    // A press was not taken: its release (and double click) are not either.
    bool m_dropping = false;
};
