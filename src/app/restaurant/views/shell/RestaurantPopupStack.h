#pragma once
// The popups (dialogs, sheets, panels, pickers) open in a window, top-most first, and the one
// Escape closes: while a popup is open, Escape (and the mouse's Back button) closes the top-most
// one and does nothing else, whichever item or popup holds the keyboard focus. install() makes
// it so for the whole app: it sees Escape before any item or popup does.
//
// It also keeps a quick second tap from acting twice or on what the first one changed. A burst
// is a run of presses (mouse or touch), each within the double-click time of the one before, in
// one window. Its later presses are not taken:
// - once the top-most popup is no longer the one of the burst's first press (each press within
//   the double-click distance of the one before): a double tap on a button that opens a sheet
//   leaves the sheet open, and one on a button that closes a sheet does not go on to tap what lay
//   beneath it;
// - where they land on a button that writes (OneTap.writes) pressed within the double-click time
//   before (on the place it had when pressed, whatever is there now): a double tap is one tap,
//   also when the first tap's answer arrived before the second.
// A press that lands on a popup while it closes (its exit transition runs) is not taken either,
// however late it comes: its button acted when it was told to close.
//
// The popups register themselves (PopupStack.member: true, on a Popup, Dialog, Drawer or Menu, or
// on a ComboBox for its list), and so do the buttons that write: nothing walks the window's
// objects to find them. A popup leaves when its QML context goes (a list's row taken down), and
// nothing of an object whose context is gone is read, nor is a combo box's list made.
#include <QtCore/QObject>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

class RestaurantPopupStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RestaurantPopupStack(QObject *parent = nullptr);
    ~RestaurantPopupStack() override;

    // From now on Escape, in any window of the app, closes its top-most popup first, and bursts of
    // presses are filtered as above.
    Q_INVOKABLE void install();

    // The visible registered popups of item's window, the top-most first (higher z, then opened
    // later); tool tips and the notes that take no input (not modal, not closed by Escape) left out.
    static QList<QObject *> openPopups(const QQuickItem *item);
    // When a popup is open in item's window: closes the top-most one if Escape closes it (its
    // close policy) and returns true, so that the request goes no further. False when none is open.
    Q_INVOKABLE static bool closeTopmost(QQuickItem *item);

    // Registration, by the attached objects below.
    static void addMember(QObject *popupOrComboBox);
    static void removeMember(QObject *popupOrComboBox);
    // A button that writes took the press now being delivered.
    static void writingButtonPressed(QQuickItem *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool escapeFilter(QObject *watched, QEvent *event);
    bool pressFilter(QObject *watched, QEvent *event);
    // A press at a point and time: whether it is taken.
    bool takePress(QObject *window, QPointF at, quint64 time, bool touch);
    void buttonPressed(QQuickItem *button);

    bool m_installed = false;
    // The burst of presses going on: its window, the top-most popup at its first press, the last
    // press's time and place, and the writing buttons pressed in it (their places in the scene).
    QPointer<QObject> m_burstWindow;
    QPointer<QObject> m_burstTop;
    bool m_burstHadTop = false;
    quint64 m_lastPressTime = 0;
    QPointF m_lastPressAt;
    struct PressedButton {
        QRectF place;       // in the scene, when pressed
        quint64 lastPress;  // the time of the last press on it
    };
    QList<PressedButton> m_burstButtons;
    // A press was taken and not yet released: a writing button pressed now took it.
    bool m_pressOpen = false;
    // The last press taken was a touch (its synthesized mouse press is the same press).
    bool m_lastWasTouch = false;
    // A press was not taken: its moves and release (and double click) are not either.
    bool m_dropping = false;
};

// `PopupStack.member: true` on a popup (or a combo box, for its list) puts it on the stack.
class RestaurantPopupMember : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool member READ member WRITE setMember NOTIFY memberChanged)

public:
    explicit RestaurantPopupMember(QObject *attachee);
    ~RestaurantPopupMember() override;
    bool member() const { return m_member; }
    void setMember(bool on);

Q_SIGNALS:
    void memberChanged();

private:
    Q_SLOT void leave();

    QObject *m_attachee;
    bool m_member = false;
    bool m_gone = false;  // its QML context went
};

class RestaurantPopupMembership : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PopupStack)
    QML_UNCREATABLE("PopupStack is an attached property")
    QML_ATTACHED(RestaurantPopupMember)

public:
    static RestaurantPopupMember *qmlAttachedProperties(QObject *object);
};

// `OneTap.writes: true` on a button whose tap sends a write: a burst of presses on it is one tap.
class RestaurantOneTapButton : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool writes READ writes WRITE setWrites NOTIFY writesChanged)

public:
    explicit RestaurantOneTapButton(QObject *attachee);
    bool writes() const { return m_writes; }
    void setWrites(bool on);

Q_SIGNALS:
    void writesChanged();

private:
    Q_SLOT void pressedChanged();

    QQuickItem *m_button;
    bool m_writes = false;
    bool m_connected = false;
};

class RestaurantOneTap : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OneTap)
    QML_UNCREATABLE("OneTap is an attached property")
    QML_ATTACHED(RestaurantOneTapButton)

public:
    static RestaurantOneTapButton *qmlAttachedProperties(QObject *object);
};
