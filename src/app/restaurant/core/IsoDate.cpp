/*
 * Reads ISO 8601 style date texts, alone or out of JSON values, into QDateTime. parseIsoDate moves
 * a Cursor once from left to right through date, optional time and optional zone, and gives up
 * with nullopt at the first part that does not fit. Only then does it build the result: in UTC
 * when a zone was given, otherwise in local time. optDate and dateOf lead JSON fields to that
 * parser.
 */
#include "restaurant/core/IsoDate.h"

#include <QtCore/QTimeZone>

namespace quenmora::wire {

namespace {

// A read position in a text it does not own, so the viewed characters must outlive it. The tests
// check the bounds themselves and may be called at the end.
struct Cursor {
    QStringView s;
    qsizetype i = 0;

    bool atEnd() const { return i >= s.size(); }
    bool peek(char c) const { return !atEnd() && s[i] == QLatin1Char(c); }
    bool isDigit(qsizetype k) const { return k < s.size() && s[k] >= QLatin1Char('0') && s[k] <= QLatin1Char('9'); }
    // Reads exactly n digits.
    std::optional<int> digits(int n)
    {
        int v = 0;
        for (int k = 0; k < n; ++k) {
            if (!isDigit(i + k))
                return std::nullopt;
            v = v * 10 + (s[i + k].unicode() - '0');
        }
        // The position moves only after all n digits were found, so a failed read consumes
        // nothing.
        i += n;
        return v;
    }
    bool eat(char c)
    {
        if (!peek(c))
            return false;
        ++i;
        return true;
    }
};

}  // namespace

std::optional<QDateTime> parseIsoDate(QStringView text)
{
    Cursor c{text.trimmed()};
    const auto year = c.digits(4);
    if (!year)
        return std::nullopt;
    // The first dash decides the form: "2024-05-01" and "20240501" are read, "2024-0501" is
    // refused.
    const bool extended = c.eat('-');
    const auto month = c.digits(2);
    if (!month || (extended && !c.eat('-')))
        return std::nullopt;
    const auto day = c.digits(2);
    if (!day)
        return std::nullopt;
    // QDate rejects days that the calendar lacks, such as 30 February.
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, msec = 0;
    if (c.peek('T') || c.peek('t') || c.peek(' ')) {
        ++c.i;
        const auto h = c.digits(2);
        if (!h)
            return std::nullopt;
        hour = *h;
        const bool colon = c.eat(':');
        // Minutes are optional, so "T10" alone means 10:00.
        if (colon || c.isDigit(c.i)) {
            const auto m = c.digits(2);
            if (!m)
                return std::nullopt;
            minute = *m;
            const bool colon2 = c.eat(':');
            if ((colon2 && colon) || (!colon && c.isDigit(c.i))) {
                const auto sec = c.digits(2);
                if (!sec)
                    return std::nullopt;
                second = *sec;
                if (c.peek('.') || c.peek(',')) {
                    ++c.i;
                    if (!c.isDigit(c.i))
                        return std::nullopt;
                    // Any length of fraction; milliseconds are kept, rounded.
                    double fraction = 0, scale = 0.1;
                    while (c.isDigit(c.i)) {
                        fraction += scale * (c.s[c.i].unicode() - '0');
                        scale /= 10;
                        ++c.i;
                    }
                    // Rounding can reach 1000: ".1236" gives 124, but ".9996" gives 1000, which
                    // the construction below has to carry over.
                    msec = int(fraction * 1000 + 0.5);
                }
            } else if (colon2) {
                return std::nullopt;
            }
        } else if (colon) {
            return std::nullopt;
        }
        // Hour 24 is accepted only as exactly 24:00, the end of the day; a leap second (60) is
        // refused.
        if (hour > 24 || minute > 59 || second > 59 || (hour == 24 && (minute || second || msec)))
            return std::nullopt;
    }

    bool utc = false;
    int offsetSeconds = 0;
    // A blank may stand between the time and its zone ("2024-05-01 10:00:00 +05:30").
    if (c.peek(' ') && c.i + 1 < c.s.size()) {
        const QChar z = c.s[c.i + 1];
        // The blank is skipped only when a zone sign follows; otherwise it stays and the end check
        // refuses the text.
        if (z == QLatin1Char('Z') || z == QLatin1Char('z') || z == QLatin1Char('+') || z == QLatin1Char('-'))
            ++c.i;
    }
    if (c.eat('Z') || c.eat('z')) {
        utc = true;
    } else if (c.peek('+') || c.peek('-')) {
        const int sign = c.peek('-') ? -1 : 1;
        ++c.i;
        const auto oh = c.digits(2);
        if (!oh)
            return std::nullopt;
        int om = 0;
        if (c.eat(':')) {
            const auto m = c.digits(2);
            if (!m)
                return std::nullopt;
            om = *m;
        } else if (c.isDigit(c.i)) {
            const auto m = c.digits(2);
            if (!m)
                return std::nullopt;
            om = *m;
        }
        if (*oh > 23 || om > 59)
            return std::nullopt;
        utc = true;
        // "+05:30" gives 19800 seconds, "-05:30" gives -19800.
        offsetSeconds = sign * (*oh * 3600 + om * 60);
    }
    // Leftover characters make the whole text invalid, rather than being ignored.
    if (!c.atEnd())
        return std::nullopt;

    const bool endOfDay = hour == 24;
    // QTime takes at most 999 milliseconds, so a rounded 1000 is cut here and the missing one
    // added afterwards: 10:00:00.9996 ends as 10:00:01.000.
    const QTime time(endOfDay ? 0 : hour, minute, second, std::min(msec, 999));
    QDateTime out;
    if (utc) {
        // The offset is subtracted to reach UTC: 10:00 at +05:30 becomes 04:30.
        out = QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
        if (msec > 999)
            out = out.addMSecs(msec - 999);
    } else {
        out = QDateTime(date, time, Qt::LocalTime);
        if (msec > 999)
            out = out.addMSecs(msec - 999);
    }
    // Hour 24 was built as 00:00 of the same date, so one day is added: 2024-05-01T24:00 is
    // midnight at the start of 2 May.
    if (endOfDay)
        out = out.addDays(1);
    return out;
}

std::optional<QDateTime> dateOf(const Json &v)
{
    // The type check must come first, as get_ref throws when the value is not a string.
    if (!v.is_string())
        return std::nullopt;
    return parseIsoDate(fromUtf8(v.get_ref<const std::string &>()));
}

std::optional<QDateTime> optDate(const Json &obj, Keys keys)
{
    // Only the value firstPresent picks is parsed; an absent field and an unreadable one both end
    // as nullopt.
    const Json *v = firstPresent(obj, keys);
    return v ? dateOf(*v) : std::nullopt;
}

}  // namespace quenmora::wire
