#pragma once
// The view model of the desktop shell and the main screen: what they show, read from the
// application controller, and what their controls do (tabs, sub-views, permission checks,
// branch sheets, counters, the profile card, sign-out and the back request). QML binds to it
// and calls its actions; its one state of its own is whether the sidebar is collapsed.
#include "restaurant/controllers/common/AnswerGuard.h"
#include "restaurant/views/shell/RestaurantModuleDirectory.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <functional>
#include <array>
#include <optional>

#include "restaurant/views/common/ViewDomains.h"

class RestaurantController;

class RestaurantShellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Navigation state.
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY changed)
    Q_PROPERTY(int selectedTabIndex READ selectedTabIndex NOTIFY changed)
    Q_PROPERTY(QVariant activeSubViewId READ activeSubViewId NOTIFY changed)
    Q_PROPERTY(bool hasSubView READ hasSubView NOTIFY changed)
    Q_PROPERTY(QVariantMap content READ content NOTIFY changed)
    Q_PROPERTY(bool showsBottomBar READ showsBottomBar NOTIFY changed)
    Q_PROPERTY(QString selectedRoleName READ selectedRoleName NOTIFY changed)
    // Header.
    Q_PROPERTY(QString restaurantNameLine READ restaurantNameLine NOTIFY changed)
    Q_PROPERTY(QString currentBranchName READ currentBranchName NOTIFY changed)
    // The branch the sidebar names: none while nobody is signed in (the controller then holds
    // sample branches, not the restaurant's).
    Q_PROPERTY(QString sidebarBranchName READ sidebarBranchName NOTIFY changed)
    Q_PROPERTY(QString headerLetter READ headerLetter NOTIFY changed)
    Q_PROPERTY(QString headerPicture READ headerPicture NOTIFY changed)
    Q_PROPERTY(QVariantList counters READ counters NOTIFY changed)
    // Directory and profile card.
    Q_PROPERTY(QVariantList directoryGroups READ directoryGroups NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY changed)
    Q_PROPERTY(QString phoneLine READ phoneLine NOTIFY changed)
    Q_PROPERTY(QString roleBadge READ roleBadge NOTIFY changed)
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY changed)
    Q_PROPERTY(QString avatarPicture READ avatarPicture NOTIFY changed)
    // The avatar picker offers "Camera" only where the platform's picker can take a picture.
    Q_PROPERTY(bool cameraAvailable READ cameraAvailable NOTIFY changed)
    // Branch sheets: rows {id, name, isCurrent}.
    Q_PROPERTY(QVariantList shellBranchRows READ shellBranchRows NOTIFY changed)
    Q_PROPERTY(QVariantList headerBranchRows READ headerBranchRows NOTIFY changed)
    Q_PROPERTY(QString headerBranchEmptyText READ headerBranchEmptyText NOTIFY changed)
    // The sidebar: collapsed at every start (nothing is saved), and its width.
    Q_PROPERTY(bool isSidebarCollapsed READ isSidebarCollapsed NOTIFY isSidebarCollapsedChanged)
    Q_PROPERTY(int sidebarWidth READ sidebarWidth NOTIFY isSidebarCollapsedChanged)

public:
    static constexpr int collapsedSidebarWidth = 76;
    static constexpr int expandedSidebarWidth = 238;

    explicit RestaurantShellModel(QObject *parent);
    static RestaurantShellModel *instance();
    static RestaurantShellModel *create(class QQmlEngine *, class QJSEngine *);

    // The application's domains: those of the controller this model follows, the registered
    // one (one is created and registered when none is); another registered in its place is
    // followed from its registration on.
    quenmora::views::Domains domains() const;

    bool isLoggedIn() const;
    int selectedTabIndex() const;
    QVariant activeSubViewId() const;
    std::optional<int> subViewId() const;
    bool hasSubView() const { return subViewId().has_value(); }
    QVariantMap content() const;
    bool showsBottomBar() const { return !hasSubView(); }
    QString selectedRoleName() const;

    QString restaurantNameLine() const;
    QString currentBranchName() const;
    QString sidebarBranchName() const { return isLoggedIn() ? currentBranchName() : QString(); }
    QString headerLetter() const;
    QString headerPicture() const;
    QVariantList counters() const;
    RestaurantModuleDirectory::Counts directoryCounts() const;
    QVariantList directoryGroups() const;
    QString userName() const;
    QString userEmail() const;
    QString phoneLine() const;
    QString roleBadge() const;
    QString avatarLetter() const;
    QString avatarPicture() const;
    bool cameraAvailable() const;

    // The branches of a sheet: the shell's falls back to the sample branches while the list is
    // empty, the header's does not.
    struct BranchRow {
        qint64 id = 0;
        QString name;
        bool isCurrent = false;
    };
    QList<BranchRow> branchRows(bool withSampleFallback) const;
    QVariantList shellBranchRows() const;
    QVariantList headerBranchRows() const;
    QString headerBranchEmptyText() const;

    bool isSidebarCollapsed() const { return m_sidebarCollapsed; }
    int sidebarWidth() const { return m_sidebarCollapsed ? collapsedSidebarWidth : expandedSidebarWidth; }

    // ---- Actions ---------------------------------------------------------------------------
    Q_INVOKABLE void toggleSidebar();
    // Start step of a new main screen: the dashboard, no sub-view.
    Q_INVOKABLE void resetToDashboard();
    // Sidebar: tab entries select the tab with no sub-view, the others open their sub-view;
    // each passes its module's permission check.
    Q_INVOKABLE void selectSidebarEntry(int index);
    Q_INVOKABLE void selectDashboard();
    // The sidebar's person button: the sales report.
    Q_INVOKABLE void openProfile();
    Q_INVOKABLE void closeSubView();
    // A directory entry: its permission check, then the sub-view.
    Q_INVOKABLE void openDirectoryEntry(int subViewId, const QString &permission);
    // Bottom bar: the entry's permission (none for Settings), then the tab with no sub-view.
    Q_INVOKABLE void selectBottomEntry(int index);
    // Header counters (orders, reservations, waiter calls) and logo (branch management).
    Q_INVOKABLE void openCounter(int index);
    Q_INVOKABLE void openBranchManagementFromLogo();
    // Profile card buttons (WhatsApp settings 33, branch management 31).
    Q_INVOKABLE void openProfileModule(int subViewId);
    // The back request; true when the navigator may carry it out (dashboard, no sub-view).
    Q_INVOKABLE bool handleBack();
    // Pull-to-refresh of the content area; onDone runs when the refresh has ended.
    Q_INVOKABLE void refresh(int kind, const QJSValue &onDone = QJSValue());
    QCoro::Task<> runRefresh(int kind);

    // Branch sheets.
    Q_INVOKABLE void refreshBranches();
    Q_INVOKABLE void switchToShellBranch(int row);
    Q_INVOKABLE void switchToHeaderBranch(int row);
    // The avatar picker: "camera" or "gallery".
    Q_INVOKABLE void pickProfileImage(const QString &source);
    QCoro::Task<> runPickProfileImage(QString source);
    // Sign-out after the confirmation.
    Q_INVOKABLE void logout();

    static inline const QString noCameraText = QStringLiteral("No camera is available on this computer");

    // While signed in, the header's figures are read anew every minute, so that
    // orders, bookings and calls taken on another terminal show here. Tests set their own
    // interval (taking effect at the next sign-in).
    static constexpr int defaultCountersRefreshMs = 60'000;
    static void setCountersRefreshMs(int ms);
    bool refreshingCounters() const { return m_countersRefresh.isActive(); }

Q_SIGNALS:
    void changed();
    void isSidebarCollapsedChanged();
    // A permission check refused: the shell shows the "Access Denied" dialog.
    void accessDenied(const QString &title, const QString &text);

private:
    // Attaches to the registered controller when it is not the one followed.
    void followRegistered();
    void attach(const quenmora::views::Domains &d);
    // Runs action when the permission is empty or granted; else the "Access Denied" dialog.
    // While the user's permissions are loading, a permission not granted yet is decided when
    // they have come; a later choice (or a move back) replaces the waiting one.
    void guarded(const QString &permission, const std::function<void()> &action);
    void decideWaiting();
    void openSubView(int subViewId);
    void selectTab(int tab);
    void switchToBranch(const BranchRow &row);
    void followSignIn();
    void refreshCounters();

    QPointer<RestaurantController> m_attached;
    struct Waiting {
        QString permission;
        std::function<void()> action;
        quenmora::controller::AnswerGuard::Ticket asked;
    };
    std::optional<Waiting> m_waiting;
    // Which counters follow their board (orders, reservations, waiter calls): the board's list
    // changed after the dashboard's figures came.
    std::array<bool, 3> m_countFromBoard{};
    bool m_sidebarCollapsed = true;
    QTimer m_countersRefresh;
};
