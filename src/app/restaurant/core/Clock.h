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
};

}  // namespace quenmora
