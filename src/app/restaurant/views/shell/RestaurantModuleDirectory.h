#pragma once
// The module directory under tab 4: ten titled groups of entries in five pairs, each entry a
// module screen behind a permission name, four of them with a count badge.
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

class RestaurantModuleDirectory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Entry {
        QString title;
        QString subtitle;
        QString icon;
        QColor accent;
        QString permission;  // empty: no check
        int subViewId = 0;
        QString badgeText;   // empty: no badge
        QColor badgeColor;
    };
    struct Group {
        QString title;
        QList<Entry> entries;
    };
    // The counts behind the badges, read from the controller each time the directory is drawn.
    struct Counts {
        int pendingKots = 0;
        int activeOrders = 0;
        int unpaidDues = 0;
        int pendingWaiterCalls = 0;
    };

    static constexpr int sideBySideWidth = 720;

    explicit RestaurantModuleDirectory(QObject *parent = nullptr);

    // The ten groups in display order (pair by pair, left before right), badges applied.
    static QList<Group> groups(const Counts &counts);
    static QList<Group> groups();
    static bool pairsSideBySide(qreal width) { return width >= sideBySideWidth; }
    // An entry found by its title, badges applied (an empty entry when unknown).
    static Entry entry(const QString &title, const Counts &counts);
    static Entry entry(const QString &title);

    // The entry that opens a sub-view (an empty entry when none does).
    static Entry entryForSubView(int subViewId);
    // The permission a control needs to open a sub-view or a tab: that module's directory entry's
    // (the WhatsApp link settings, which have no entry, go with the other settings; the role
    // permission matrix needs "Manage Roles"). Empty: none.
    static QString permissionForSubView(int subViewId);
    static QString permissionForTab(int tab);

    // For QML: groups as lists of maps; counts as a map with the keys of Counts.
    Q_INVOKABLE QVariantList groupsFor(const QVariantMap &counts) const;
    Q_INVOKABLE bool sideBySide(qreal width) const { return pairsSideBySide(width); }
    Q_INVOKABLE QString subViewPermission(int subViewId) const { return permissionForSubView(subViewId); }
    Q_INVOKABLE QString tabPermission(int tab) const { return permissionForTab(tab); }

    static Counts countsFrom(const QVariantMap &m);
    static QVariantMap toMap(const Entry &e);
};
