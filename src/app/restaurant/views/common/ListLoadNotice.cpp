/*
 * Keeps the last load record a list screen was given and turns it into the texts shown. show()
 * stores the record and emits changed(); text() then builds the sentences through textOf() on each
 * read, so no finished text is stored that could go out of step with the record.
 */
#include "restaurant/views/common/ListLoadNotice.h"

#include "restaurant/core/DateText.h"
#include "restaurant/core/Clock.h"

#include <QtCore/QLocale>

using quenmora::controller::ListLoad;

namespace {

// The text as a sentence of its own: ending in a full stop unless it ends in one already.
QString asSentence(QString text)
{
    text = text.trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char('!'))
        && !text.endsWith(QLatin1Char('?')))
        text += QLatin1Char('.');
    return text;
}

}  // namespace

ListLoadNotice::ListLoadNotice(QString subject, QObject *parent) : QObject(parent), m_subject(std::move(subject)) {}

void ListLoadNotice::show(const ListLoad &load, bool listHeld)
{
    // An unchanged state emits nothing, so bindings are not evaluated again for repeated updates.
    if (load == m_load && listHeld == m_listHeld)
        return;
    m_load = load;
    m_listHeld = listHeld;
    Q_EMIT changed();
}

QString ListLoadNotice::loadedText() const
{
    return m_load.everLoaded() ? QStringLiteral("Loaded at ") + timeText(m_load.loadedAt) : QString();
}

QString ListLoadNotice::timeText(const QDateTime &at)
{
    // Converted first so that both the clock and the day comparison use local time; a UTC date can
    // differ near midnight.
    const QDateTime local = at.toLocalTime();
    QString text = quenmora::dates::text(local, quenmora::dates::Style::shortClock);
    if (local.date() != quenmora::Clock::today())
        text += QStringLiteral(" on ") + quenmora::dates::text(local, quenmora::dates::Style::shortDayMonth);
    return text;
}

QString ListLoadNotice::textOf(const QString &subject, const ListLoad &load, bool listHeld)
{
    if (!load.failed)
        return {};
    QString text;
    if (load.unreachable())
        text = QStringLiteral("Could not reach the server to load %1.").arg(subject);
    else if (load.httpStatus == 403)
        text = QStringLiteral("You do not have the right to see %1.").arg(subject);
    else if (load.httpStatus == 401)
        text = QStringLiteral("The server no longer accepts this sign-in: sign in again to load %1.").arg(subject);
    else
        text = QStringLiteral("Could not load %1.").arg(subject);
    // With the reason "Try later", the subject "the menu" and an earlier load today, the general
    // case reads: Could not load the menu. Try later. Showing the menu as loaded at 2:05 PM.
    const QString reason = asSentence(load.reason);
    if (!reason.isEmpty())
        text += QLatin1Char(' ') + reason;
    if (load.everLoaded())
        text += QStringLiteral(" Showing %1 as loaded at %2.").arg(subject, timeText(load.loadedAt));
    else if (listHeld)
        text += QStringLiteral(" Showing %1 as it was before.").arg(subject);
    return text;
}
