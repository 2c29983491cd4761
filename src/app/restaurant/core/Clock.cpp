#include "restaurant/core/Clock.h"

namespace quenmora {

namespace {

class SystemClock final : public Clock {
public:
    QDateTime currentDateTime() const override { return QDateTime::currentDateTime(); }
};

const SystemClock systemClock;
const Clock *installed = nullptr;

}  // namespace

QDateTime Clock::now() { return current().currentDateTime(); }

void Clock::install(const Clock *clock) { installed = clock; }

const Clock &Clock::current() { return installed ? *installed : systemClock; }

void Clock::readZoneOnce()
{
    // The system's zone, named: the same zone as with TZ unset (UTC when the file is missing).
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

}  // namespace quenmora
