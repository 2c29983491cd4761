#pragma once
// The desktop shell's rules: the eleven sidebar entries, what a tap selects, which entry is
// highlighted, and which branch row counts as the current branch.
#include "restaurant/controllers/session/Screens.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class RestaurantShellRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct SidebarEntry {
        QString label;
        QString icon;
        int tab = -1;        // selects this tab with no sub-view (-1: opens the sub-view instead)
        int subViewId = 0;   // opens this sub-view (when tab is -1)
    };

    // The person button opens the sales report.
    static constexpr int profileSubViewId = quenmora::screens::salesReport;

    explicit RestaurantShellRules(QObject *parent = nullptr);

    static const QList<SidebarEntry> &sidebarEntries();
    // While a sub-view is open the highlight follows its id alone; otherwise the tab's entry
    // (Settings for tab 4 and above).
    static bool isHighlighted(int index, int tab, std::optional<int> subViewId);

    // A branch row is current when its id is the current branch's id, or else when its name,
    // trimmed and lower-cased, equals the current branch name trimmed and lower-cased.
    static bool isCurrentBranch(int branchId, const QString &branchName, std::optional<int> currentBranchId,
                                const QString &currentBranchName);

    Q_INVOKABLE QVariantList sidebar() const;
    Q_INVOKABLE bool highlighted(int index, int tab, const QVariant &subViewId) const;
    Q_INVOKABLE bool branchIsCurrent(int branchId, const QString &branchName, const QVariant &currentBranchId,
                                     const QString &currentBranchName) const;
};
