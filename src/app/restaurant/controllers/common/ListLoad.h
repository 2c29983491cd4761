#pragma once
// How the loads of one list have gone, for the screen that shows it: when one was last taken,
// and why the latest failed. A failed load keeps the list it had; the record stays failed until
// a load is taken. DomainBase::runListLoad keeps it, for every list screen alike; the screens
// show it through ListLoadNotice (views/common).
#include "restaurant/core/Json.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace quenmora::controller {

struct ListLoad {
    bool failed = false;
    // The failed load's HTTP status: 0 when no answer came (no connection, no answer in time),
    // -1 when the load raised an error (an answer that could not be read).
    int httpStatus = 0;
    // Why it failed: the server's message, the connection error, or the load's own text.
    QString reason;
    // When a load was last taken; invalid before the first.
    QDateTime loadedAt;

    bool operator==(const ListLoad &) const = default;

    bool everLoaded() const { return loadedAt.isValid(); }
    // No answer came: the server is down or out of reach.
    bool unreachable() const { return failed && httpStatus == 0; }
    // The server refused this user: 403 (a right the role lacks) or 401 (the sign-in).
    bool refused() const { return failed && (httpStatus == 401 || httpStatus == 403); }

    // The list's loads after one whose answer was taken now.
    ListLoad taken() const;
    // After one whose answer was not taken: the reply as the client returned it, the answer's
    // HTTP status (0 for none), fixed the reason when the reply holds no message (or error).
    ListLoad notTaken(const wire::Json &reply, int httpStatus, const QString &fixed) const;
    // After one that raised an error.
    ListLoad erred(const QString &error) const;
};

}  // namespace quenmora::controller
