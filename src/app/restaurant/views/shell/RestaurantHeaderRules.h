#pragma once
// Rules of the main screen's top bar, bottom bar and profile card: picture addresses and
// letter tiles, the counter buttons and their badges, the bottom bar's entries and highlight,
// the role badge and the phone line.
#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

struct RestaurantOrder;
struct RestaurantReservation;
struct RestaurantWaiterRequest;

class RestaurantHeaderRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct CounterButton {
        QString asset;      // application asset path, e.g. "assets/business_tools/carts.png"
        QString tooltip;    // with "%1" for the count
        int subViewId = 0;
    };
    struct BottomEntry {
        int index = 0;
        QString label;
        QString icon;
        QString permission;  // empty: no check
    };

    explicit RestaurantHeaderRules(QObject *parent = nullptr);

    // A picture path from the server as an address: empty for none; "http://" and "https://"
    // unchanged; "assets/..." only as an asset of the application itself (nothing else: no
    // "..", no file system); any other path behind the backend's origin with one "/" between.
    static QString pictureAddress(const QString &path, const QString &origin);
    static QString pictureAddress(const QString &path);
    // The header's logo: the restaurant's logo first, then the user's photo.
    static QString headerLogoAddress(const QString &restaurantLogo, const QString &userPhoto);
    // The profile card's avatar: the user's photo first, then the restaurant's logo.
    static QString avatarAddress(const QString &userPhoto, const QString &restaurantLogo);
    // A locally picked picture is shown while its path is a real file (not a web address).
    static bool localPictureUsable(const QString &path);
    // The header's letter tile: restaurant name field, then the restaurant's name, then the
    // user's name; "R" when none is usable.
    static QString headerLetter(const QString &restaurantName, const QString &restaurantInfoName, const QString &userName);
    // The profile card's letter circle: the user's name, then the restaurant's name, else "U".
    static QString avatarLetter(const QString &userName, const QString &restaurantInfoName);
    static QString restaurantNameLine(const QString &restaurantName);

    static const QList<CounterButton> &counterButtons();
    // What the boards the counters open count: today's orders (drafts aside), the bookings of
    // the day, the waiter calls still open.
    static int boardOrdersCount(const QList<RestaurantOrder> &orders);
    static int boardReservationsCount(const QList<RestaurantReservation> &reservations, const QDate &today);
    static int boardCallsCount(const QList<RestaurantWaiterRequest> &calls);
    // Badge text of a counter: none at 0 or below, the number up to 99, "99+" from 100.
    static QString counterBadge(int count);
    static QString counterTooltip(int index, int count);

    static const QList<BottomEntry> &bottomEntries();
    // The highlighted bottom-bar entry: the tab, 4 above 4, none (-1) below 0.
    static int bottomHighlight(int tab);

    // The role badge after the user's name: "Super Admin" for an admin, else the first role,
    // else "Admin".
    static QString roleBadge(bool isAdmin, const QStringList &roles);
    static QString phoneLine(const QString &phoneCode, const QString &phone);

    static inline const QString branchesLoadingText = QStringLiteral("Loading branches...");
    // The header sheet's line while the branch list is empty.
    static QString emptyBranchLine(const QString &currentBranchName);

    Q_INVOKABLE QString address(const QString &path) const { return pictureAddress(path); }
    Q_INVOKABLE QString logoAddress(const QString &restaurantLogo, const QString &userPhoto) const
    {
        return headerLogoAddress(restaurantLogo, userPhoto);
    }
    Q_INVOKABLE QString avatarPicture(const QString &userPhoto, const QString &restaurantLogo) const
    {
        return avatarAddress(userPhoto, restaurantLogo);
    }
    Q_INVOKABLE QString localPicture(const QString &path) const;
    Q_INVOKABLE QString logoLetter(const QString &a, const QString &b, const QString &c) const { return headerLetter(a, b, c); }
    Q_INVOKABLE QString avatarInitial(const QString &a, const QString &b) const { return avatarLetter(a, b); }
    Q_INVOKABLE QString nameLine(const QString &name) const { return restaurantNameLine(name); }
    Q_INVOKABLE QVariantList counters(const QVariantList &counts) const;
    Q_INVOKABLE QVariantList bottomBar() const;
    Q_INVOKABLE int highlightFor(int tab) const { return bottomHighlight(tab); }
    Q_INVOKABLE QString role(bool isAdmin, const QStringList &roles) const { return roleBadge(isAdmin, roles); }
    Q_INVOKABLE QString phone(const QString &code, const QString &number) const { return phoneLine(code, number); }
    Q_INVOKABLE QString emptyBranches(const QString &currentBranchName) const { return emptyBranchLine(currentBranchName); }
};
