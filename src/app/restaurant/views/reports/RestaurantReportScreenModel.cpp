#include "restaurant/views/reports/RestaurantReportScreenModel.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/core/Clock.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/reports/RestaurantReportValues.h"

#include <QtCore/QDebug>

using namespace quenmora::reports;

// ---- Rows ---------------------------------------------------------------------------------

RestaurantReportRowsModel::RestaurantReportRowsModel(RowFields fields, QObject *parent)
    : QAbstractListModel(parent), m_fields(std::move(fields))
{
}

int RestaurantReportRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_positions.size());
}

QVariant RestaurantReportRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_positions.size())
        return {};
    if (role == IndexRole)
        return index.row();
    if (role == RowRole)
        return m_fields(m_positions.at(index.row()));
    return {};
}

QHash<int, QByteArray> RestaurantReportRowsModel::roleNames() const
{
    return {{RowRole, "row"}, {IndexRole, "index"}};
}

QVariantMap RestaurantReportRowsModel::get(int index) const
{
    if (index < 0 || index >= m_positions.size())
        return {};
    return m_fields(m_positions.at(index));
}

void RestaurantReportRowsModel::setPositions(QList<qsizetype> positions)
{
    const bool countChanges = positions.size() != m_positions.size();
    beginResetModel();
    m_positions = std::move(positions);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

// ---- Screen state -------------------------------------------------------------------------

RestaurantReportScreenModel::RestaurantReportScreenModel(const Settings &settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    applyPreset(settings.initialLabel);
}

RestaurantController &RestaurantReportScreenModel::controller()
{
    return *RestaurantController::create(nullptr, nullptr);
}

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

QString RestaurantReportScreenModel::pickerFirstDate() const
{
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
    if (qFuzzyCompare(m_availableWidth + 1, width + 1))
        return;
    m_availableWidth = width;
    Q_EMIT layoutChanged();
}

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
    applyPreset(label);
    Q_EMIT periodChanged();
    periodWasChanged();
    loadReport();
}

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

void RestaurantReportScreenModel::loadReport()
{
    const char *name = metaObject()->className();
    fetch().then([] {}, [name](const std::exception &e) { qWarning() << name << "load error:" << e.what(); });
}

bool RestaurantReportScreenModel::exportCsv()
{
    if (!copyToClipboard(csvText())) {
        RestaurantSnackbar::error(QStringLiteral("Export failed: the clipboard is not available"));
        return false;
    }
    RestaurantSnackbar::success(exportedText());
    return true;
}
