#pragma once
// The popups (dialogs, sheets, panels, pickers) open in a window, top-most first, and the one
// Escape closes: while a popup is open, Escape (and the mouse's Back button) closes the top-most
// one and does nothing else, whichever item or popup holds the keyboard focus. install() makes
// it so for the whole app: it sees Escape before any item or popup does.
#include <QtCore/QObject>
#include <QtCore/QList>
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
    bool m_installed = false;
};
