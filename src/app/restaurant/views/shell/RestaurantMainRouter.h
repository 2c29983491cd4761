#pragma once
// The main screen's content rules: which screen a tab and a sub-view id show, how it is placed,
// which refresh its pull starts, whether the bottom bar shows and what a back request does.
#include "restaurant/controllers/session/Screens.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class RestaurantMainRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Placement { Fills, Scroll, AlwaysScroll };
    Q_ENUM(Placement)
    enum class Refresh { None, Dashboard, Kots, Orders, DuePayments };
    Q_ENUM(Refresh)
    enum class Back { Leave, ToDashboard, CloseSubView };
    Q_ENUM(Back)

    struct Content {
        QString screen;          // type name of the screen, e.g. "RestaurantTablesView"
        QString title;           // the screen's name for its users, e.g. "Tables"
        Placement placement = Placement::Scroll;
        Refresh refresh = Refresh::None;
        bool isDirectory = false;
        bool takesRoleName = false;  // the role matrix: built with the controller's selected role name
        bool operator==(const Content &) const = default;
    };

    static constexpr int firstSubViewId = quenmora::screens::firstScreen;
    static constexpr int lastSubViewId = quenmora::screens::lastScreen;
    static inline const QString dashboardScreen = QStringLiteral("RestaurantDashboardView");
    static inline const QString directoryScreen = QStringLiteral("RestaurantModuleDirectory");

    explicit RestaurantMainRouter(QObject *parent = nullptr);

    // The table's screen and placement for ids 1 to 34; any other id gives the dashboard in a
    // plain scroll area.
    static Content renderSubWidget(int subViewId);
    // Content of the main screen for a tab and an optional sub-view id. Tabs 0 to 3 win over
    // any sub-view id; any other tab shows the sub-view, or the directory without one.
    static Content content(int tab, std::optional<int> subViewId);
    static bool bottomBarVisible(std::optional<int> subViewId) { return !subViewId.has_value(); }
    // What a back request does; only Leave lets the navigator carry it out.
    static Back backAction(int tab, std::optional<int> subViewId);

    // The name users know a screen by: its directory entry's title, else its own.
    static QString screenTitle(int subViewId);
    static inline const QString dashboardTitle = QStringLiteral("Dashboard");

    // The compiled screen file of a screen name, or an empty URL while its module is not built.
    static QUrl screenSource(const QString &screen);

    // For QML: the sub-view id travels as a number, or null/undefined for none.
    static std::optional<int> subViewFrom(const QVariant &v);
    Q_INVOKABLE QVariantMap contentFor(int tab, const QVariant &subViewId) const;
    Q_INVOKABLE bool showsBottomBar(const QVariant &subViewId) const { return bottomBarVisible(subViewFrom(subViewId)); }
    Q_INVOKABLE int backFor(int tab, const QVariant &subViewId) const { return int(backAction(tab, subViewFrom(subViewId))); }
    Q_INVOKABLE QString screenNameFor(int subViewId) const { return renderSubWidget(subViewId).screen; }

    static QVariantMap toMap(const Content &c);
};
