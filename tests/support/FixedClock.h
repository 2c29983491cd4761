#pragma once
// A clock that stands still at the time a test sets; installed while alive.
#include "restaurant/core/Clock.h"

namespace quenmora::test {

class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime &time) : m_time(time) { Clock::install(this); }
    ~FixedClock() override { Clock::install(nullptr); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

    QDateTime currentDateTime() const override { return m_time; }
    void set(const QDateTime &time) { m_time = time; }
    void advanceSecs(qint64 seconds) { m_time = m_time.addSecs(seconds); }
    void advanceDays(qint64 days) { m_time = m_time.addDays(days); }

private:
    QDateTime m_time;
};

// True when the instant lies within a minute of the real now (the "current time" fallbacks).
inline bool isAboutNow(const QDateTime &t)
{
    return t.isValid() && qAbs(t.secsTo(QDateTime::currentDateTime())) < 60;
}

}  // namespace quenmora::test
