/*
 * Holds a report's period, search text and load state, and runs the load and the CSV export on
 * behalf of the derived report models. A new preset, date or time is stored, announced with
 * periodChanged, passed to the periodWasChanged hook and followed by a load. That load awaits the
 * derived fetch and records its outcome, unless a newer load has begun by then. A new search text
 * only calls the refilter hook and loads nothing. The export runs only in the Loaded state and
 * takes its rows from the derived csvText.
 */
#include "restaurant/views/reports/RestaurantReportScreenModel.h"

#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/core/Clock.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/utils/SavedTextFile.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reports/RestaurantReportValues.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>

using namespace quenmora::reports;

// ---- Screen state -------------------------------------------------------------------------

RestaurantReportScreenModel::RestaurantReportScreenModel(const quenmora::views::Domains &domains,
                                                         const Settings &settings, QObject *parent)
    : QObject(parent),
      m_reports(domains.reports),
      m_rights(domains.admin, this, [this] { Q_EMIT permissionsChanged(); }),
      m_session(domains.session),
      m_settings(settings)
{
    // Only the period is set here. The first load has to be started after construction, because
    // fetch is pure virtual and the derived part does not exist yet; until then the state stands
    // at Loading.
    applyPreset(settings.initialLabel);
}

// The label is stored even when the table does not hold it, and the dates then stay as they were.
// No signal is emitted, so a caller outside the constructor must emit periodChanged itself.
void RestaurantReportScreenModel::applyPreset(const QString &label)
{
    m_dateRangeType = label;
    if (const auto period = presetPeriod(label, quenmora::Clock::now(), m_settings.presets)) {
        m_startDate = period->start;
        m_endDate = period->end;
    }
}

QString RestaurantReportScreenModel::startDateText() const
{
    return displayDate(m_startDate);
}

QString RestaurantReportScreenModel::endDateText() const
{
    return displayDate(m_endDate);
}

QString RestaurantReportScreenModel::startTimeText() const
{
    return displayTime(m_startTime);
}

QString RestaurantReportScreenModel::endTimeText() const
{
    return displayTime(m_endTime);
}

QString RestaurantReportScreenModel::timeWindowNote() const
{
    if (!overnight())
        return QString();
    return QStringLiteral("Overnight window: each day from ") + startTimeText() + QStringLiteral(" to midnight and from midnight to ")
           + endTimeText();
}

QString RestaurantReportScreenModel::timeRangeText() const
{
    return quenmora::reports::timeWindowText(m_startTime, m_endTime);
}

QString RestaurantReportScreenModel::pickerFirstDate() const
{
    // The namespace must be written out: inside the class the bare name finds this member and not
    // the free function.
    return quenmora::reports::pickerFirstDate().toString(Qt::ISODate);
}

QString RestaurantReportScreenModel::pickerLastDate() const
{
    return quenmora::reports::pickerLastDate().toString(Qt::ISODate);
}

QString RestaurantReportScreenModel::startPickerDate() const
{
    return pickerInitialDate(m_startDate).toString(Qt::ISODate);
}

QString RestaurantReportScreenModel::endPickerDate() const
{
    return pickerInitialDate(m_endDate).toString(Qt::ISODate);
}

void RestaurantReportScreenModel::setAvailableWidth(qreal width)
{
    // qFuzzyCompare is relative and of no use when one side is 0, which is the width at the start;
    // adding 1 to both sides moves the comparison away from zero.
    if (qFuzzyCompare(m_availableWidth + 1, width + 1))
        return;
    m_availableWidth = width;
    Q_EMIT layoutChanged();
}

// The end time always asks for the end of its minute, which shows only when the report sends
// seconds: the default window then goes out as "00:00:00" to "23:59:59", otherwise as "00:00" to
// "23:59". Without a time window both times stay empty.
RestaurantReportScreenModel::Request RestaurantReportScreenModel::request() const
{
    Request r;
    r.rangeType = rangeType(m_dateRangeType, m_settings.spelling);
    r.startDate = requestDate(m_startDate);
    r.endDate = requestDate(m_endDate);
    if (m_settings.timeWindow) {
        r.startTime = requestTime(m_startTime, m_settings.timeWithSeconds);
        r.endTime = requestTime(m_endTime, m_settings.timeWithSeconds, true);
    }
    return r;
}

void RestaurantReportScreenModel::chooseDateRangeType(const QString &label)
{
    if (label.isEmpty())
        return;
    // Choosing the label already shown is not skipped: the period is worked out again from the
    // present moment and the report reloads.
    applyPreset(label);
    Q_EMIT periodChanged();
    periodWasChanged();
    loadReport();
}

// The bound is a reference to m_startDate or m_endDate, so one routine serves both picks. The
// stored value is the midnight that begins the day, the same form most presets give.
void RestaurantReportScreenModel::setDateBound(QDateTime &bound, const QString &isoDate)
{
    const QDate day = QDate::fromString(isoDate, Qt::ISODate);
    if (!day.isValid())
        return;
    bound = QDateTime(day, QTime(0, 0));
    Q_EMIT periodChanged();
    periodWasChanged();
    loadReport();
}

void RestaurantReportScreenModel::pickStartDate(const QString &isoDate)
{
    setDateBound(m_startDate, isoDate);
}

void RestaurantReportScreenModel::pickEndDate(const QString &isoDate)
{
    setDateBound(m_endDate, isoDate);
}

void RestaurantReportScreenModel::pickStartTime(int hour, int minute)
{
    const QTime t(hour, minute);
    // An hour of 24 or a minute of 60 makes the time invalid and the pick is ignored, as is every
    // pick on a report without a time window.
    if (!t.isValid() || !m_settings.timeWindow)
        return;
    m_startTime = t;
    Q_EMIT periodChanged();
    periodWasChanged();
    loadReport();
}

void RestaurantReportScreenModel::pickEndTime(int hour, int minute)
{
    const QTime t(hour, minute);
    if (!t.isValid() || !m_settings.timeWindow)
        return;
    m_endTime = t;
    Q_EMIT periodChanged();
    periodWasChanged();
    loadReport();
}

QString RestaurantReportScreenModel::loadStateText() const
{
    switch (m_loadState) {
    case LoadState::Loading: return QStringLiteral("Loading the report...");
    case LoadState::Failed: return QStringLiteral("Could not load the report: ") + m_loadFailure;
    case LoadState::Loaded: break;
    }
    return {};
}

void RestaurantReportScreenModel::setSearchQuery(const QString &text)
{
    // Trimming comes before the comparison, so with searchTrimmed a space typed after "tea"
    // changes nothing and the rows are not filtered again.
    const QString query = m_settings.searchTrimmed ? text.trimmed() : text;
    if (query == m_search)
        return;
    m_search = query;
    // searchQuery is announced by contentChanged, which is not emitted here; a report that
    // searches has to emit it from its refilter.
    refilter();
}

void RestaurantReportScreenModel::setLoadState(LoadState state, const QString &failure)
{
    // The reason is compared too, so a second failure with another text is still announced. Every
    // state set without a reason clears the old one.
    if (state == m_loadState && failure == m_loadFailure)
        return;
    m_loadState = state;
    m_loadFailure = failure;
    Q_EMIT loadStateChanged();
}

void RestaurantReportScreenModel::loadReport()
{
    // A failure of fetch already ends as the Failed state inside reload; the handler here only
    // logs what escapes from the rest of it.
    reload().then([] {}, [](const std::exception &e) { qWarning("report load: %s", e.what()); });
}

QCoro::Task<> RestaurantReportScreenModel::reload()
{
    // Each load takes its own number before it waits. If load 4 is still running when load 5
    // starts, the answer to 4 finds 5 in m_loadSerial and is left out, whichever answer comes
    // first.
    const quint64 serial = ++m_loadSerial;
    // Set before the first wait, so the old figures stop counting as this period's at once and an
    // export is refused meanwhile.
    setLoadState(LoadState::Loading);
    // The coroutine can outlive the model. After the wait, members are reached only through this
    // pointer, and it is tested before m_loadSerial is read.
    QPointer<RestaurantReportScreenModel> self(this);
    ReportLoad outcome;
    // The call of fetch stands inside the try as well, so an exception thrown at the start or
    // during the wait becomes an ordinary failed outcome with its text as the reason.
    try {
        QCoro::Task<ReportLoad> load = fetch();
        outcome = co_await std::move(load);
    } catch (const std::exception &e) {
        outcome = ReportLoad::failed(QString::fromUtf8(e.what()));
    }
    // The screen may be gone, or a newer load of its own may have started meanwhile.
    if (!self || self->m_loadSerial != serial)
        co_return;
    switch (outcome.outcome) {
    case ReportLoad::Outcome::Taken: self->setLoadState(LoadState::Loaded); break;
    case ReportLoad::Outcome::Failed: self->setLoadState(LoadState::Failed, outcome.failure); break;
    case ReportLoad::Outcome::Dropped:
        // A newer request of the report took its place (or the user signed out): no failure of
        // this screen's; the load is still to come.
        break;
    }
}

QString RestaurantReportScreenModel::exportPeriodText() const
{
    QString text = startDateText() + QStringLiteral(" to ") + endDateText();
    if (hasTimeWindow())
        text += QStringLiteral(", ") + timeRangeText() + QStringLiteral(" each day");
    return text;
}

QString RestaurantReportScreenModel::exportText() const
{
    CsvRow first({reportTitle(), m_session.restaurantName(), m_session.currentBranchName(), exportPeriodText()});
    // The filter is an extra value at the end of the first line, added only when there is one.
    if (const QString filter = exportFilterText(); !filter.isEmpty())
        first.text(filter);
    return first.line() + QStringLiteral("\n\n") + csvText();
}

QString RestaurantReportScreenModel::searchFilterText() const
{
    // Trimmed here whatever searchTrimmed says, so a search of spaces alone is not named as a
    // filter.
    const QString query = m_search.trimmed();
    return query.isEmpty() ? QString() : QStringLiteral("Search: ") + query;
}

// Each run of other characters becomes one hyphen, with none at either end: "Sales & Tax" gives
// "sales-tax". Two different dates give "item-report-2025-05-01-to-2025-05-14.csv", equal dates a
// single one.
QString RestaurantReportScreenModel::exportFileName() const
{
    QString slug;
    for (const QChar ch : reportTitle().toLower()) {
        if (ch.isLetterOrNumber())
            slug += ch;
        else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
            slug += QLatin1Char('-');
    }
    if (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    const QString from = requestDate(m_startDate);
    const QString to = requestDate(m_endDate);
    return slug + QLatin1Char('-') + (from == to ? from : from + QStringLiteral("-to-") + to) + QStringLiteral(".csv");
}

void RestaurantReportScreenModel::exportCsv()
{
    exportToFile().then([](bool) {}, [](const std::exception &e) { qWarning("report export: %s", e.what()); });
}

QCoro::Task<bool> RestaurantReportScreenModel::exportToFile()
{
    // Checked here as well as in canExport, because this can be called whether or not the control
    // is shown.
    if (!m_rights.enforce(exportPermission))
        co_return false;
    if (!showsFigures()) {
        RestaurantSnackbar::error(exportRefusedText());
        co_return false;
    }
    // What is written is taken now: the figures on screen when the button was pressed.
    const QByteArray bytes = exportText().toUtf8();
    // The title, the success text and the file name are also taken before the wait. After it only
    // locals are used, so the screen may close while the save is still under way; keep member
    // access above the co_await.
    const QString title = QStringLiteral("Export ") + reportTitle();
    const QString success = exportedText();
    const QStringList filters{QStringLiteral("CSV files (*.csv)")};
    QCoro::Task<quenmora::files::SavedFile> saving =
        quenmora::files::saveTextFile(title, exportFileName(), filters, QStringLiteral("csv"), bytes);
    const quenmora::files::SavedFile saved = co_await std::move(saving);
    // Cancelling is the user's own choice, so it ends without a banner; the result is false, as
    // for a failure, because no file was written.
    if (saved.status == quenmora::files::SavedFile::Status::Cancelled)
        co_return false;
    if (saved.status == quenmora::files::SavedFile::Status::Failed) {
        RestaurantSnackbar::error(QStringLiteral("Could not export the report: ") + saved.error);
        co_return false;
    }
    RestaurantSnackbar::success(success + QStringLiteral(": ") + QDir::toNativeSeparators(saved.path));
    co_return true;
}
