#pragma once
// The time of the run. App code asks Clock::now() instead of the system clock so that tests
// can fix the time.
#include <QtCore/QDateTime>

namespace quenmora {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime currentDateTime() const = 0;

    // The installed clock's time (the system clock's unless a test installed another).
    static QDateTime now();
    static QDate today() { return now().date(); }
    // Installs a clock (null restores the system clock); the caller keeps ownership.
    static void install(const Clock *clock);
    static const Clock &current();

    // Has the C library read the local time zone once for the run. With TZ unset it checks its
    // zone file on disk at every local-time conversion, which made a list's date arithmetic
    // cost a file system call per row. Call first thing in main, before any thread starts.
    static void readZoneOnce();
};

}  // namespace quenmora
