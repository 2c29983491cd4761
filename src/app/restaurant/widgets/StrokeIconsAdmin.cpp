// Stroke icons of the staff, role and settings screens, in the 24-unit square of StrokeIcon
// ("shield", "search", "download" and "percent" come from the shared table).
#include <QtCore/QHash>
#include <QtCore/QString>

// Adds to the caller's table and replaces an entry that already has the same key. iconTable()
// calls it last, so a name used in both places would take its shape from here.
void addAdminStrokeIcons(QHash<QString, QString> &t)
{
    t[QStringLiteral("shieldCheck")] =
        QStringLiteral("<path d='M12 3l8 3v6c0 4.5-3.4 8.2-8 9c-4.6-.8-8-4.5-8-9V6z'/><path d='M9 12l2 2 4-4'/>");
    // The arc runs counter-clockwise the long way from (20,11) to (17.7,16.7), leaving a gap at
    // the lower right. The arrowhead's corner is at (20,11) as well, so the two must move
    // together.
    t[QStringLiteral("refresh")] = QStringLiteral("<path d='M20 11a8 8 0 1 0-2.3 5.7'/><path d='M20 4v7h-7'/>");
    // The cross is centred on (11,11), the middle of the lens, and the rest repeats "search".
    t[QStringLiteral("searchOff")] =
        QStringLiteral("<circle cx='11' cy='11' r='6'/><path d='M20 20l-4.5-4.5'/><path d='M8.5 8.5l5 5M13.5 8.5l-5 5'/>");
    t[QStringLiteral("plus")] = QStringLiteral("<path d='M12 5v14M5 12h14'/>");
    t[QStringLiteral("filter")] = QStringLiteral("<path d='M3 5h18l-7 8v5l-4 2v-7z'/>");
    t[QStringLiteral("minus")] = QStringLiteral("<path d='M5 12h14'/>");
    // This is "download" mirrored about y = 12: the tip moves from y = 15 to y = 9 and the bar
    // from y = 20 to y = 4.
    t[QStringLiteral("upload")] = QStringLiteral("<path d='M12 20V9'/><path d='M7 14l5-5 5 5'/><path d='M5 4h14'/>");
    t[QStringLiteral("personAdd")] = QStringLiteral(
        "<circle cx='10' cy='8' r='3.5'/><path d='M3 20c0-3.9 3.1-6.5 7-6.5s7 2.6 7 6.5'/><path d='M19 8v6M16 11h6'/>");
    // The shoulder line stops at (12.2,14.8) to leave room for the lens, whose left edge is at 17
    // - 3 = 14.
    t[QStringLiteral("personSearch")] = QStringLiteral(
        "<circle cx='9' cy='8' r='3.5'/><path d='M2.5 20c0-3.6 2.9-6 6.5-6c1.2 0 2.3.3 3.2.8'/>"
        "<circle cx='17' cy='16' r='3'/><path d='M21.5 20.5l-2.4-2.4'/>");
    t[QStringLiteral("star")] = QStringLiteral("<path d='M12 3l2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1L3.2 9.5l6.1-.9z'/>");
    t[QStringLiteral("menuCard")] =
        QStringLiteral("<rect x='5' y='3' width='14' height='18' rx='2'/><path d='M9 8h6M9 12h6M9 16h4'/>");
    t[QStringLiteral("fastFood")] = QStringLiteral(
        "<path d='M4 11a8 5 0 0 1 16 0z'/><path d='M3 14h18'/><path d='M4 17h16a1 1 0 0 1-1 3H5a1 1 0 0 1-1-3z'/>");
    t[QStringLiteral("serviceBell")] =
        QStringLiteral("<path d='M4 17a8 8 0 0 1 16 0z'/><path d='M2 20h20'/><path d='M12 9V6M10 6h4'/>");
    // The rear sheet is an open path from (16,8) to (8,16), ending on the front sheet's edges. A
    // closed one would show through, since nothing is filled.
    t[QStringLiteral("copy")] =
        QStringLiteral("<rect x='8' y='8' width='12' height='12' rx='2'/><path d='M16 8V5a1 1 0 0 0-1-1H5a1 1 0 0 0-1 1v10a1 1 0 0 0 1 1h3'/>");
    t[QStringLiteral("mapPin")] = QStringLiteral("<path d='M12 21s-7-6-7-11a7 7 0 0 1 14 0c0 5-7 11-7 11z'/><circle cx='12' cy='10' r='2.5'/>");
    // The second half is the first turned by 180 degrees about (12,12), so each step has its signs
    // reversed.
    t[QStringLiteral("link")] = QStringLiteral(
        "<path d='M10 14a4 4 0 0 0 6 0l3-3a4 4 0 0 0-6-6l-1 1'/><path d='M14 10a4 4 0 0 0-6 0l-3 3a4 4 0 0 0 6 6l1-1'/>");
    t[QStringLiteral("save")] = QStringLiteral(
        "<path d='M5 3h11l3 3v13a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2z'/><path d='M7 3v5h8V3'/><rect x='7' y='13' width='10' height='6'/>");
    t[QStringLiteral("swap")] = QStringLiteral("<path d='M4 8h14l-3-3'/><path d='M20 16H6l3 3'/>");
}
