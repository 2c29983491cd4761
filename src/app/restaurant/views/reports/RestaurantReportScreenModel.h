#pragma once
// The state every report screen shares: the period (preset label, dates and the daily time
// window), its request values and the load with its outcome, the export, and the list model of
// the rows on screen, and the search text of the reports that search their rows. Each report's
// view model derives from it and adds its rows, figures and filters.
//
// Figures are shown only for the period they were loaded for: from the moment a load starts
// (the screen's first, a change of period or tab, "Retry") until its answer is taken, the screen
// shows that the report is loading; when the load fails it says so where the figures stand, with
// a retry, and the export writes nothing.
#include "restaurant/controllers/reports/ReportsDomain.h"
#include "restaurant/views/common/ActionRights.h"
#include "restaurant/views/common/RowPositionsModel.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/reports/RestaurantReportPeriod.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <functional>

class SessionDomain;

class RestaurantReportScreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString dateRangeType READ dateRangeType NOTIFY periodChanged)
    Q_PROPERTY(QStringList dateRangeTypes READ dateRangeTypes CONSTANT)
    Q_PROPERTY(QString startDateText READ startDateText NOTIFY periodChanged)
    Q_PROPERTY(QString endDateText READ endDateText NOTIFY periodChanged)
    Q_PROPERTY(bool hasTimeWindow READ hasTimeWindow CONSTANT)
    Q_PROPERTY(QString startTimeText READ startTimeText NOTIFY periodChanged)
    Q_PROPERTY(QString endTimeText READ endTimeText NOTIFY periodChanged)
    Q_PROPERTY(int startHour READ startHour NOTIFY periodChanged)
    Q_PROPERTY(int startMinute READ startMinute NOTIFY periodChanged)
    Q_PROPERTY(int endHour READ endHour NOTIFY periodChanged)
    Q_PROPERTY(int endMinute READ endMinute NOTIFY periodChanged)
    // A daily window whose start is later than its end runs past midnight; the filter bar says
    // so: "Overnight window: each day from 5:16 AM to midnight and from midnight to 1:00 AM".
    // Empty for any other window.
    Q_PROPERTY(QString timeWindowNote READ timeWindowNote NOTIFY periodChanged)
    // Date picker values as "yyyy-MM-dd".
    Q_PROPERTY(QString pickerFirstDate READ pickerFirstDate CONSTANT)
    Q_PROPERTY(QString pickerLastDate READ pickerLastDate CONSTANT)
    Q_PROPERTY(QString startPickerDate READ startPickerDate NOTIFY periodChanged)
    Q_PROPERTY(QString endPickerDate READ endPickerDate NOTIFY periodChanged)
    // The width the shell gives the screen; the layouts follow it.
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    // The load of the present period: running, failed (with the reason), or taken, when the
    // figures on screen are this period's.
    Q_PROPERTY(bool loading READ loading NOTIFY loadStateChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadStateChanged)
    Q_PROPERTY(bool showsFigures READ showsFigures NOTIFY loadStateChanged)
    Q_PROPERTY(QString loadStateText READ loadStateText NOTIFY loadStateChanged)
    // The search box of the reports that have one; a change filters the rows again (refilter).
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY contentChanged)
    // What stands in the list's place when no row shows ("No sales in this period"); empty
    // while rows show, and for the reports that draw their own empty state.
    Q_PROPERTY(QString noRowsText READ noRowsText NOTIFY contentChanged)
    // The export control is offered only to a user who may export reports.
    Q_PROPERTY(bool canExport READ canExport NOTIFY permissionsChanged)

public:
    struct Settings {
        quenmora::reports::PresetTable presets = quenmora::reports::PresetTable::Eight;
        quenmora::reports::RangeSpelling spelling = quenmora::reports::RangeSpelling::None;
        QString initialLabel;
        bool timeWindow = true;
        bool timeWithSeconds = false;
        // The search text is kept trimmed (else as typed).
        bool searchTrimmed = false;
    };

    enum class LoadState { Loading, Failed, Loaded };

    // The values of one report request; the period type is none when the report sends none.
    struct Request {
        std::optional<QString> rangeType;
        QString startDate;
        QString endDate;
        QString startTime;
        QString endTime;
        bool operator==(const Request &) const = default;
    };

    RestaurantReportScreenModel(const quenmora::views::Domains &domains, const Settings &settings, QObject *parent);

    QString dateRangeType() const { return m_dateRangeType; }
    QStringList dateRangeTypes() const { return quenmora::reports::presetLabels(m_settings.presets); }
    QDateTime startDate() const { return m_startDate; }
    QDateTime endDate() const { return m_endDate; }
    QTime startTime() const { return m_startTime; }
    QTime endTime() const { return m_endTime; }
    QString startDateText() const;
    QString endDateText() const;
    bool hasTimeWindow() const { return m_settings.timeWindow; }
    QString startTimeText() const;
    QString endTimeText() const;
    int startHour() const { return m_startTime.hour(); }
    int startMinute() const { return m_startTime.minute(); }
    int endHour() const { return m_endTime.hour(); }
    int endMinute() const { return m_endTime.minute(); }
    bool overnight() const { return hasTimeWindow() && m_startTime > m_endTime; }
    QString timeWindowNote() const;
    // "5:16 AM - 1:00 AM", with ", overnight" when the window runs past midnight.
    QString timeRangeText() const;
    QString pickerFirstDate() const;
    QString pickerLastDate() const;
    QString startPickerDate() const;
    QString endPickerDate() const;
    qreal availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(qreal width);
    LoadState loadState() const { return m_loadState; }
    bool loading() const { return m_loadState == LoadState::Loading; }
    bool loadFailed() const { return m_loadState == LoadState::Failed; }
    bool showsFigures() const { return m_loadState == LoadState::Loaded; }
    // "Loading the report..." while loading; "Could not load the report: <reason>" after a failure.
    QString loadStateText() const;
    const QString &searchQuery() const { return m_search; }
    void setSearchQuery(const QString &text);

    // The request values of the present period.
    Request request() const;

    // The preset dropdown: an empty label is ignored; else the label is stored, its period
    // set from the present moment and the report loaded again.
    Q_INVOKABLE void chooseDateRangeType(const QString &label);
    // Confirmed picks ("yyyy-MM-dd"; hour and minute): the bound changes and the report loads
    // again; the preset label stays. An unreadable date changes nothing.
    Q_INVOKABLE void pickStartDate(const QString &isoDate);
    Q_INVOKABLE void pickEndDate(const QString &isoDate);
    Q_INVOKABLE void pickStartTime(int hour, int minute);
    Q_INVOKABLE void pickEndTime(int hour, int minute);
    // Starts the report's load without waiting for it (also "Retry").
    Q_INVOKABLE void loadReport();
    // The same, ending once the load's outcome is shown.
    QCoro::Task<> reload();
    // The load itself: the controller's fetch with the request values. It touches nothing of the
    // model after it first waits: the screen may be gone by then.
    virtual QCoro::Task<ReportLoad> fetch() = 0;

    virtual QString noRowsText() const { return QString(); }
    static QString noSalesText() { return QStringLiteral("No sales in this period"); }
    bool canExport() const { return m_rights.allows(exportPermission); }
    static inline const QString exportPermission = QStringLiteral("Export Reports");

    // The export control (for a user who may export reports): asks where to save, then writes the rows on screen as a UTF-8 CSV file
    // (exportText) and shows the report's success banner with the file's path. Writes nothing and
    // says why while the figures are not this period's.
    Q_INVOKABLE void exportCsv();
    QCoro::Task<bool> exportToFile();
    // The file's text: a line naming the report, the restaurant and branch, the period and the
    // filter the rows are narrowed by (when they are), a blank line, then csvText().
    QString exportText() const;
    // The file name offered: the report's title and its dates ("item-report-2025-05-14.csv").
    QString exportFileName() const;
    // The report's name in the file ("Item Report").
    virtual QString reportTitle() const = 0;
    // The period the file's first line names ("01-05-2025 to 14-05-2025, 12:00 AM - 11:59 PM
    // each day").
    virtual QString exportPeriodText() const;
    // The filter the exported rows are narrowed by, written on the file's first line; empty
    // when the file holds every row of the period.
    virtual QString exportFilterText() const { return {}; }
    // "Search: <text>" while the search narrows the rows, else empty.
    QString searchFilterText() const;
    virtual QString csvText() const = 0;
    virtual QString exportedText() const = 0;
    static QString exportRefusedText() { return QStringLiteral("Nothing to export: the report has not loaded for this period"); }

Q_SIGNALS:
    void periodChanged();
    void permissionsChanged();
    void layoutChanged();
    void loadStateChanged();
    // The rows or figures changed (an answer arrived or a filter changed).
    void contentChanged();

protected:
    // Every report loads from the reports domain.
    ReportsDomain &m_reports;
    quenmora::views::ActionRights m_rights;

    // For the reports whose figures follow the visible rows: rebuild after a change.
    virtual void periodWasChanged() {}
    // A filter changed (the search text, a choice): the rows on screen and the figures that
    // follow them are worked out again.
    virtual void refilter() {}
    // Applies a label to the period without loading (also the initial period).
    void applyPreset(const QString &label);

private:
    void setDateBound(QDateTime &bound, const QString &isoDate);
    void setLoadState(LoadState state, const QString &failure = QString());

    SessionDomain &m_session;
    Settings m_settings;
    QString m_dateRangeType;
    QDateTime m_startDate;
    QDateTime m_endDate;
    QTime m_startTime{0, 0};
    QTime m_endTime{23, 59};
    qreal m_availableWidth = 0;
    LoadState m_loadState = LoadState::Loading;
    QString m_loadFailure;
    quint64 m_loadSerial = 0;
    QString m_search;
};
