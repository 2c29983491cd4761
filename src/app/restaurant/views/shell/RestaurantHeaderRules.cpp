/*
 * Turns raw profile, count and tab values into the texts, picture addresses and lists that the
 * bars and the profile card display. The static functions hold the rules; the QML-callable members
 * forward to them, and counters() and bottomBar() pack their results into maps. Logo and avatar
 * both go through pictureAddress(), so web, asset and server paths are treated alike for the two.
 * Two constant tables, built on first use, drive the counter buttons and the bottom bar.
 */
#include "restaurant/views/shell/RestaurantHeaderRules.h"

#include "QuenmoraConfig.h"
#include "restaurant/controllers/session/Screens.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/views/waiter_requests/WaiterCallRules.h"

#include <algorithm>

#include <QtCore/QFileInfo>

namespace {

bool isWebAddress(const QString &s)
{
    return s.startsWith(QLatin1String("http://")) || s.startsWith(QLatin1String("https://"));
}

// Blank candidates are skipped after trimming, so {"  ", "anna"} gives "A".
QString firstLetter(const QStringList &candidates, const QString &fallback)
{
    for (const QString &c : candidates) {
        const QString t = c.trimmed();
        if (!t.isEmpty())
            return t.left(1).toUpper();
    }
    return fallback;
}

// An application asset named by a server path: plain relative segments only, and the file must
// be one of the application's own resources.
QString assetAddress(const QString &path)
{
    // These characters could change how the path is read once it is part of a URL, so such a path
    // is refused before it is split.
    if (path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':')) || path.contains(QLatin1Char('%'))
        || path.contains(QLatin1Char('?')) || path.contains(QLatin1Char('#')))
        return {};
    // Splitting keeps empty parts, so "assets//x.png" and "assets/" each yield an empty segment
    // and are refused by the loop.
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString &s : segments)
        if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."))
            return {};
    const QString resource = QStringLiteral(":/qt/qml/Quenmora/") + path;
    // isFile() is false for a missing resource and for a folder, so both give an empty address.
    if (!QFileInfo(resource).isFile())
        return {};
    // QFileInfo reads the ":/qt/qml/..." form, while QML needs a URL; putting "qrc" in front turns
    // one into the other.
    return QStringLiteral("qrc") + resource;
}

}  // namespace

RestaurantHeaderRules::RestaurantHeaderRules(QObject *parent) : QObject(parent) {}

// The order of the tests matters: web addresses must leave before the origin is put in front, and
// asset paths before they are taken for server paths. A refused asset gives an empty string and
// does not fall through to the backend.
QString RestaurantHeaderRules::pictureAddress(const QString &path, const QString &origin)
{
    const QString t = path.trimmed();
    if (t.isEmpty())
        return {};
    if (isWebAddress(t))
        return t;
    if (t.startsWith(QLatin1String("assets/")))
        return assetAddress(t);
    // "a/b.png" and "/a/b.png" both become origin + "/a/b.png". The origin has to come without a
    // trailing slash, or the result has two.
    return origin + (t.startsWith(QLatin1Char('/')) ? t : QLatin1Char('/') + t);
}

QString RestaurantHeaderRules::pictureAddress(const QString &path)
{
    return pictureAddress(path, QString::fromUtf8(quenmora::config::backendOrigin));
}

QString RestaurantHeaderRules::headerLogoAddress(const QString &restaurantLogo, const QString &userPhoto)
{
    // Only blankness decides: a logo path that is not blank but yields no address does not fall
    // back to the photo.
    const QString chosen = !restaurantLogo.trimmed().isEmpty() ? restaurantLogo : userPhoto;
    return pictureAddress(chosen);
}

QString RestaurantHeaderRules::avatarAddress(const QString &userPhoto, const QString &restaurantLogo)
{
    const QString chosen = !userPhoto.trimmed().isEmpty() ? userPhoto : restaurantLogo;
    return pictureAddress(chosen);
}

bool RestaurantHeaderRules::localPictureUsable(const QString &path)
{
    if (path.isEmpty() || isWebAddress(path))
        return false;
    // The file system is asked on each call, so a picture deleted after it was picked stops being
    // usable.
    return QFileInfo(path).isFile();
}

QString RestaurantHeaderRules::localPicture(const QString &path) const
{
    // Going through fromLocalFile() keeps a "#" in a file name from being read as the start of a
    // URL fragment.
    return localPictureUsable(path) ? QUrl::fromLocalFile(path).toString() : QString();
}

QString RestaurantHeaderRules::headerLetter(const QString &restaurantName, const QString &restaurantInfoName,
                                            const QString &userName)
{
    // The first non-empty text is chosen; a blank choice still gives "R".
    QString chosen;
    for (const QString *c : {&restaurantName, &restaurantInfoName, &userName}) {
        if (!c->isEmpty()) {
            chosen = *c;
            break;
        }
    }
    return firstLetter({chosen}, QStringLiteral("R"));
}

// Unlike in headerLetter(), a blank user name does not end the search: ("  ", "Cafe") gives "C"
// and not the fallback.
QString RestaurantHeaderRules::avatarLetter(const QString &userName, const QString &restaurantInfoName)
{
    return firstLetter({userName, restaurantInfoName}, QStringLiteral("U"));
}

QString RestaurantHeaderRules::restaurantNameLine(const QString &restaurantName)
{
    return restaurantName.isEmpty() ? QStringLiteral("Restaurant") : restaurantName;
}

const QList<RestaurantHeaderRules::CounterButton> &RestaurantHeaderRules::counterButtons()
{
    // A button's position here is also the index of its count in counters() and counterTooltip(),
    // so a reordering must be matched by whoever supplies the counts.
    static const QList<CounterButton> buttons = {
        {QStringLiteral("assets/business_tools/carts.png"), QStringLiteral("Today's Orders (%1)"), quenmora::screens::orders},
        {QStringLiteral("assets/business_tools/reservation.png"), QStringLiteral("New Reservations (%1)"), quenmora::screens::reservations},
        {QStringLiteral("assets/business_tools/request.png"), QStringLiteral("Waiter Requests (%1)"), quenmora::screens::waiterRequests},
    };
    return buttons;
}

int RestaurantHeaderRules::boardOrdersCount(const QList<RestaurantOrder> &orders)
{
    // Nothing is filtered by date here; the caller's list decides which days are counted.
    return int(std::count_if(orders.begin(), orders.end(), [](const RestaurantOrder &o) { return o.status != OrderStatus::draft; }));
}

int RestaurantHeaderRules::boardReservationsCount(const QList<RestaurantReservation> &reservations, const QDate &today)
{
    // Converting to local time first matters near midnight: at UTC+5:30 a booking at 20:00 UTC
    // belongs to the next day.
    return int(std::count_if(reservations.begin(), reservations.end(),
                             [&](const RestaurantReservation &r) { return r.dateTime.toLocalTime().date() == today; }));
}

int RestaurantHeaderRules::boardCallsCount(const QList<RestaurantWaiterRequest> &calls)
{
    return quenmora::waiter_calls::pendingCount(calls);
}

QString RestaurantHeaderRules::counterBadge(int count)
{
    if (count <= 0)
        return {};
    if (count > 99)
        return QStringLiteral("99+");
    return QString::number(count);
}

QString RestaurantHeaderRules::counterTooltip(int index, int count)
{
    // value() yields a default button for an index outside the list, so the result is an empty
    // text and not an out-of-bounds read.
    return counterButtons().value(index).tooltip.arg(count);
}

const QList<RestaurantHeaderRules::BottomEntry> &RestaurantHeaderRules::bottomEntries()
{
    // Each index equals the entry's position and the number bottomHighlight() returns, so moving
    // an entry means renumbering it too.
    static const QList<BottomEntry> entries = {
        {0, QStringLiteral("Dashboard"), QStringLiteral("dashboard"), QStringLiteral("Show Table")},
        {1, QStringLiteral("POS"), QStringLiteral("terminal"), QStringLiteral("Show POS")},
        {2, QStringLiteral("Kitchen"), QStringLiteral("pot"), QStringLiteral("Show Order")},
        {3, QStringLiteral("Orders"), QStringLiteral("receipt"), QStringLiteral("Show Order")},
        {4, QStringLiteral("Settings"), QStringLiteral("gear"), QString()},
    };
    return entries;
}

int RestaurantHeaderRules::bottomHighlight(int tab)
{
    if (tab < 0)
        return -1;
    return tab > 4 ? 4 : tab;
}

QString RestaurantHeaderRules::roleBadge(bool isAdmin, const QStringList &roles)
{
    if (isAdmin)
        return QStringLiteral("Super Admin");
    if (!roles.isEmpty())
        return roles.first();
    return QStringLiteral("Admin");
}

QString RestaurantHeaderRules::phoneLine(const QString &phoneCode, const QString &phone)
{
    return QLatin1Char('+') + phoneCode + QLatin1Char(' ') + phone;
}

QString RestaurantHeaderRules::emptyBranchLine(const QString &currentBranchName)
{
    return currentBranchName.isEmpty() ? branchesLoadingText : currentBranchName;
}

QVariantList RestaurantHeaderRules::counters(const QVariantList &counts) const
{
    QVariantList out;
    const auto &buttons = counterButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        // A missing count reads as an invalid variant, which toInt() turns into 0: the button
        // stays in the list, with an empty badge.
        const int count = counts.value(i).toInt();
        out.append(QVariantMap{{QStringLiteral("asset"), QStringLiteral("qrc:/qt/qml/Quenmora/") + buttons[i].asset},
                               {QStringLiteral("count"), count},
                               {QStringLiteral("badge"), counterBadge(count)},
                               {QStringLiteral("tooltip"), counterTooltip(i, count)},
                               {QStringLiteral("subViewId"), buttons[i].subViewId}});
    }
    return out;
}

QVariantList RestaurantHeaderRules::bottomBar() const
{
    QVariantList out;
    for (const BottomEntry &e : bottomEntries())
        out.append(QVariantMap{{QStringLiteral("index"), e.index},
                               {QStringLiteral("label"), e.label},
                               {QStringLiteral("icon"), e.icon},
                               {QStringLiteral("permission"), e.permission}});
    return out;
}
