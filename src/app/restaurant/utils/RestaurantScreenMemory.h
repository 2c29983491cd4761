#pragma once
// What a screen held is given back when it is left. The content area reports each screen it
// shows; a moment later, when the screen left has been deleted, nothing else is shown in between
// and the answers the new screen asked for have come and been read (taking an answer frees what
// it replaces), the QML engine collects its garbage, the windows' scene graphs let go of their
// cached graphics resources, and the C library returns its free pages to the system (glibc keeps
// the pages of freed blocks otherwise, so that the resident size would stay at the peak of the
// largest screen seen: the dish catalogue's with its answers being read).
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

class RestaurantScreenMemory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A screen change waits for its release.
    Q_PROPERTY(bool releasePending READ releasePending NOTIFY releasePendingChanged)

public:
    // The wait after the last screen change before the release, and again while work runs.
    static constexpr int settleMs = 300;
    // The waits for running work at most; the release then runs all the same (a screen that
    // polls the server is never quiet for long).
    static constexpr int maxWorkWaits = 20;

    explicit RestaurantScreenMemory(QQmlEngine *engine, QObject *parent = nullptr);
    static RestaurantScreenMemory *create(QQmlEngine *engine, QJSEngine *);

    // A screen is shown in place of another: the release is (re)scheduled.
    Q_INVOKABLE void screenShown();
    bool releasePending() const { return m_settle.isActive(); }

    // Off: nothing is released (the memory benchmark's reference walk).
    void setReleasing(bool on) { m_releasing = on; }

    // The C library's free pages back to the system, on a worker thread (it walks the whole heap).
    static void returnFreePages();
    // An answer is on its way or being read, a worker thread has work, or a screen is still being
    // built (its loads not yet asked for): what it replaces is still held.
    bool workRunning() const;

Q_SIGNALS:
    // The release ran (the page return may still be running on its worker).
    void released();
    void releasePendingChanged();

private:
    void settled();
    void release();
    QPointer<QQmlEngine> m_engine;
    QTimer m_settle;
    int m_workWaits = 0;
    bool m_releasing = true;
};
