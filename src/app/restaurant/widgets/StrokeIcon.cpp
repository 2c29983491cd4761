/*
 * Draws a named line icon by building a small SVG document and rendering it into the item. One
 * hash table, filled on first use and not changed afterwards, maps a name to its bare shape
 * elements. document() wraps those in a group that carries the colour and the stroke, and paint()
 * hands the result to an SVG renderer. The setters store a value, emit the one shared signal and
 * ask for a repaint, so the document is built again for each paint. An unknown name gives an empty
 * document, and then nothing is drawn.
 */
#include "restaurant/widgets/StrokeIcon.h"

#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

// The icons of the administration screens (StrokeIconsAdmin.cpp).
void addAdminStrokeIcons(QHash<QString, QString> &table);

namespace {

// Entries hold geometry only, with no fill, colour or width of their own, because the group in
// document() sets these for the whole icon. The stroke is centred on the path, so a width of 2
// adds one unit outside it: a circle of radius 9 about (12,12) covers 2 to 22 of the 24 units.
const QHash<QString, QString> &iconTable()
{
    // A static local is initialised once even if two threads arrive together, which matters
    // because Qt Quick can call paint() on its render thread. Later calls only read the table.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        // Upper-case path commands take absolute positions and lower-case ones take steps: the
        // roof starts at (3,11), steps 9,-7 to (12,4), then 9,7 to (21,11).
        t[QStringLiteral("house")] = QStringLiteral("<path d='M3 11l9-7 9 7'/><path d='M5 10v10h14V10'/><path d='M10 20v-6h4v6'/>");
        // The awning's lower edge is three half circles drawn from right to left. Each arc of
        // radius 3 moves 6 units, so x goes 21, 15, 9, 3, and z closes the left side.
        t[QStringLiteral("shop")] = QStringLiteral(
            "<path d='M3 9l2-5h14l2 5'/><path d='M3 9h18v1a3 3 0 0 1-6 0a3 3 0 0 1-6 0a3 3 0 0 1-6 0z'/>"
            "<path d='M5 13v7h14v-7'/><path d='M10 20v-4h4v4'/>");
        t[QStringLiteral("pot")] = QStringLiteral(
            "<path d='M4 10h16v5a5 5 0 0 1-5 5H9a5 5 0 0 1-5-5z'/><path d='M2 10h2M20 10h2'/>"
            "<path d='M9 7c0-1 1-1 1-2M14 7c0-1 1-1 1-2'/>");
        t[QStringLiteral("receipt")] = QStringLiteral("<path d='M6 3h12v18l-3-2-3 2-3-2-3 2z'/><path d='M9 8h6M9 12h6M9 16h4'/>");
        // With no fill, shapes cannot hide each other: the lines of the paper at y 14 to 21 and of
        // the body at y 9 to 17 both stay visible where they overlap.
        t[QStringLiteral("print")] = QStringLiteral(
            "<path d='M7 9V3h10v6'/><rect x='3' y='9' width='18' height='8' rx='2'/><path d='M7 14h10v7H7z'/>");
        t[QStringLiteral("bluetooth")] = QStringLiteral("<path d='M7 7l10 10-5 4V3l5 4L7 17'/>");
        // The step v.01 is a line of almost no length. The round caps turn it into a dot as wide
        // as the stroke, so with butt caps it would practically vanish.
        t[QStringLiteral("qr")] = QStringLiteral(
            "<rect x='3' y='3' width='7' height='7' rx='1'/><rect x='14' y='3' width='7' height='7' rx='1'/>"
            "<rect x='3' y='14' width='7' height='7' rx='1'/><path d='M14 14h3v3h-3zM20 14v.01M14 20h3M20 17v4'/>");
        t[QStringLiteral("cutlery")] = QStringLiteral("<path d='M7 3v18M4 3v5a3 3 0 0 0 6 0V3'/><path d='M17 21V3c-2 1-3 4-3 8h3'/>");
        t[QStringLiteral("calendar")] = QStringLiteral("<rect x='3' y='5' width='18' height='16' rx='2'/><path d='M3 10h18M8 3v4M16 3v4'/>");
        t[QStringLiteral("people")] = QStringLiteral(
            "<circle cx='9' cy='8' r='3'/><path d='M3 20c0-3.5 2.7-6 6-6s6 2.5 6 6'/><circle cx='17' cy='9' r='2.5'/>"
            "<path d='M16 14c2.8 0 5 2 5 5'/>");
        t[QStringLiteral("barChart")] = QStringLiteral("<path d='M4 20h16'/><path d='M7 20v-6M12 20V8M17 20V10'/>");
        // The teeth start at the outer circle: its top is at 12 - 7 = 5, just where the stroke
        // from (12,2) with v3 ends. A new radius needs new teeth as well.
        t[QStringLiteral("gear")] = QStringLiteral(
            "<circle cx='12' cy='12' r='3'/><circle cx='12' cy='12' r='7'/>"
            "<path d='M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9L7 7M17 17l2.1 2.1M4.9 19.1L7 17M17 7l2.1-2.1'/>");
        t[QStringLiteral("person")] = QStringLiteral("<circle cx='12' cy='8' r='4'/><path d='M4 21c0-4.4 3.6-7 8-7s8 2.6 8 7'/>");
        t[QStringLiteral("menu")] = QStringLiteral("<path d='M4 6h16M4 12h16M4 18h16'/>");
        t[QStringLiteral("arrowLeft")] = QStringLiteral("<path d='M19 12H5M11 6l-6 6 6 6'/>");
        t[QStringLiteral("arrowRight")] = QStringLiteral("<path d='M5 12h14M13 6l6 6-6 6'/>");
        // The two side chevrons mirror each other about x = 12: the tip is at x = 9 here and at x
        // = 15 in the right one.
        t[QStringLiteral("chevronLeft")] = QStringLiteral("<path d='M15 6l-6 6 6 6'/>");
        t[QStringLiteral("chevronRight")] = QStringLiteral("<path d='M9 6l6 6-6 6'/>");
        t[QStringLiteral("chevronDown")] = QStringLiteral("<path d='M6 9l6 6 6-6'/>");
        // This is the mirror image of "expand" about x = 12, so a change to one needs the same
        // change to the other to keep a toggle from jumping.
        t[QStringLiteral("collapse")] = QStringLiteral("<path d='M11 6l-6 6 6 6M18 6l-6 6 6 6'/>");
        t[QStringLiteral("expand")] = QStringLiteral("<path d='M6 6l6 6-6 6M13 6l6 6-6 6'/>");
        t[QStringLiteral("burger")] = QStringLiteral(
            "<path d='M4 10a8 5 0 0 1 16 0z'/><path d='M3 14h18'/><path d='M5 17h14l-2 3H7z'/>");
        t[QStringLiteral("shapes")] = QStringLiteral(
            "<circle cx='7' cy='7' r='4'/><rect x='13' y='3' width='8' height='8' rx='1'/><path d='M7 13l4 8H3z'/>"
            "<circle cx='17' cy='17' r='4'/>");
        t[QStringLiteral("layers")] = QStringLiteral("<path d='M12 3l9 5-9 5-9-5z'/><path d='M3 13l9 5 9-5'/>");
        t[QStringLiteral("table")] = QStringLiteral("<path d='M2 8h20M5 8v12M19 8v12M5 14h14'/>");
        t[QStringLiteral("terminal")] = QStringLiteral(
            "<rect x='5' y='2' width='14' height='20' rx='2'/><rect x='8' y='5' width='8' height='5'/>"
            "<path d='M8 14h2M14 14h2M8 18h2M14 18h2'/>");
        t[QStringLiteral("badge")] = QStringLiteral(
            "<rect x='4' y='6' width='16' height='15' rx='2'/><path d='M9 3h6v5H9z'/><circle cx='12' cy='13' r='2'/>"
            "<path d='M8 18c1-1.5 2.5-2 4-2s3 .5 4 2'/>");
        t[QStringLiteral("rider")] = QStringLiteral(
            "<circle cx='6' cy='17' r='3'/><circle cx='18' cy='17' r='3'/><path d='M9 17h6l-2-6H8M15 17l2-9h2'/>"
            "<circle cx='11' cy='5' r='2'/>");
        t[QStringLiteral("moped")] = QStringLiteral(
            "<circle cx='6' cy='17' r='3'/><circle cx='18' cy='17' r='3'/><path d='M9 17h6l2-7h3M6 14V9h5'/>");
        t[QStringLiteral("wallet")] = QStringLiteral(
            "<rect x='3' y='6' width='18' height='14' rx='2'/><path d='M3 10h18M16 15h2M6 6l10-3 1 3'/>");
        // The large-arc flag sends the first arc the long way round, leaving the upper right open.
        // The loose slice fills that gap, with its corner at (14,10), 3 units right of and 3 above
        // the main corner at (11,13).
        t[QStringLiteral("pie")] = QStringLiteral(
            "<path d='M11 4a8 8 0 1 0 9 9h-9z'/><path d='M14 2.5a8 8 0 0 1 7.5 7.5H14z'/>");
        t[QStringLiteral("banknotes")] = QStringLiteral(
            "<rect x='2' y='6' width='20' height='12' rx='2'/><circle cx='12' cy='12' r='3'/><path d='M6 12h.01M18 12h.01'/>");
        // The clock hands meet at (12,14), the centre of the small circle, so they must move along
        // with it.
        t[QStringLiteral("clipboardPending")] = QStringLiteral(
            "<rect x='5' y='4' width='14' height='18' rx='2'/><path d='M9 2h6v4H9z'/><circle cx='12' cy='14' r='4'/>"
            "<path d='M12 12v2l1.5 1'/>");
        t[QStringLiteral("bell")] = QStringLiteral("<path d='M6 17v-6a6 6 0 0 1 12 0v6l2 2H4z'/><path d='M10 21h4'/>");
        // The bell is repeated in full because an entry cannot refer to another one. A change to
        // the shape of "bell" has to be made here too.
        t[QStringLiteral("bellRing")] = QStringLiteral(
            "<path d='M6 17v-6a6 6 0 0 1 12 0v6l2 2H4z'/><path d='M10 21h4'/><path d='M3 8c0-2 1-4 3-5M21 8c0-2-1-4-3-5'/>");
        t[QStringLiteral("coin")] = QStringLiteral("<circle cx='12' cy='12' r='9'/><path d='M9 7h6M9 10h6M11 7c3 0 3 6 0 6H9l5 5'/>");
        t[QStringLiteral("trendUp")] = QStringLiteral("<path d='M3 17l6-6 4 4 8-8'/><path d='M15 7h6v6'/>");
        // The cross runs from (9.5,8) to (14.5,13), which centres it on (12,10.5), the middle of
        // the screen rectangle.
        t[QStringLiteral("screenOff")] = QStringLiteral(
            "<rect x='3' y='4' width='18' height='13' rx='2'/><path d='M8 21h8M12 17v4M9.5 8l5 5M14.5 8l-5 5'/>");
        t[QStringLiteral("trash")] = QStringLiteral("<path d='M4 7h16M10 11v6M14 11v6M6 7l1 13h10l1-13M9 7V4h6v3'/>");
        t[QStringLiteral("bank")] = QStringLiteral("<path d='M3 9l9-5 9 5z'/><path d='M5 9v9M9.5 9v9M14.5 9v9M19 9v9M3 20h18'/>");
        t[QStringLiteral("dashboard")] = QStringLiteral(
            "<rect x='3' y='3' width='8' height='8' rx='1'/><rect x='13' y='3' width='8' height='5' rx='1'/>"
            "<rect x='13' y='10' width='8' height='11' rx='1'/><rect x='3' y='13' width='8' height='8' rx='1'/>");
        t[QStringLiteral("pencil")] = QStringLiteral("<path d='M4 20l1-4L16 5l3 3L8 19z'/><path d='M14 7l3 3'/>");
        t[QStringLiteral("mail")] = QStringLiteral("<rect x='3' y='5' width='18' height='14' rx='2'/><path d='M3 7l9 6 9-6'/>");
        t[QStringLiteral("mailOpen")] = QStringLiteral("<path d='M3 10l9-6 9 6v10H3z'/><path d='M3 10l9 6 9-6'/>");
        t[QStringLiteral("phone")] = QStringLiteral(
            "<path d='M5 3h4l2 5-3 2a11 11 0 0 0 6 6l2-3 5 2v4a2 2 0 0 1-2 2A17 17 0 0 1 3 5a2 2 0 0 1 2-2z'/>");
        t[QStringLiteral("chat")] = QStringLiteral("<path d='M4 5h16v11H9l-5 4z'/><path d='M8 10h8M8 13h5'/>");
        t[QStringLiteral("shieldOff")] = QStringLiteral("<path d='M12 3l7 3v6c0 4.5-3 7.5-7 9-4-1.5-7-4.5-7-9V6z'/><path d='M4 4l16 16'/>");
        t[QStringLiteral("logout")] = QStringLiteral("<path d='M10 4H5v16h5'/><path d='M16 8l4 4-4 4M20 12H9'/>");
        t[QStringLiteral("camera")] = QStringLiteral("<path d='M3 8h4l2-3h6l2 3h4v12H3z'/><circle cx='12' cy='13' r='4'/>");
        t[QStringLiteral("image")] = QStringLiteral(
            "<rect x='3' y='4' width='18' height='16' rx='2'/><circle cx='9' cy='9' r='2'/><path d='M21 16l-5-5-9 9'/>");
        t[QStringLiteral("lock")] = QStringLiteral("<rect x='5' y='11' width='14' height='10' rx='2'/><path d='M8 11V7a4 4 0 0 1 8 0v4'/>");
        t[QStringLiteral("eye")] = QStringLiteral(
            "<path d='M2 12s4-7 10-7 10 7 10 7-4 7-10 7S2 12 2 12z'/><circle cx='12' cy='12' r='3'/>");
        // The same outline as "eye" plus a diagonal from (4,4) to (20,20). Keep the two outlines
        // equal, or the eye shifts when a control swaps them.
        t[QStringLiteral("eyeOff")] = QStringLiteral(
            "<path d='M2 12s4-7 10-7 10 7 10 7-4 7-10 7S2 12 2 12z'/><circle cx='12' cy='12' r='3'/><path d='M4 4l16 16'/>");
        t[QStringLiteral("bolt")] = QStringLiteral("<path d='M13 2L4 14h7l-1 8 9-12h-7z'/>");
        t[QStringLiteral("check")] = QStringLiteral("<path d='M5 12l5 5 9-10'/>");
        t[QStringLiteral("checkCircle")] = QStringLiteral("<circle cx='12' cy='12' r='9'/><path d='M8 12l3 3 5-6'/>");
        // The second tick is the first moved 6 units right, with its short arm cut to start at
        // (12,16). A full arm from (8,12) would cross the long arm of the first tick.
        t[QStringLiteral("doubleCheck")] = QStringLiteral("<path d='M2 12l5 5 9-10'/><path d='M12 16l1 1 9-10'/>");
        t[QStringLiteral("water")] = QStringLiteral("<path d='M12 3c3 4 6 7.5 6 11a6 6 0 0 1-12 0c0-3.5 3-7 6-11z'/>");
        t[QStringLiteral("clean")] = QStringLiteral("<path d='M14 3l-4 9M7 12h8l2 9H5z'/><path d='M9 16v5M13 16v5'/>");
        t[QStringLiteral("close")] = QStringLiteral("<path d='M6 6l12 12M18 6L6 18'/>");
        // Report screens.
        t[QStringLiteral("clock")] = QStringLiteral("<circle cx='12' cy='12' r='9'/><path d='M12 7v5l3 2'/>");
        t[QStringLiteral("download")] = QStringLiteral("<path d='M12 4v11M7 10l5 5 5-5'/><path d='M5 20h14'/>");
        t[QStringLiteral("search")] = QStringLiteral("<circle cx='11' cy='11' r='6'/><path d='M20 20l-4.5-4.5'/>");
        t[QStringLiteral("rupee")] = QStringLiteral("<path d='M7 5h10M7 9h10'/><path d='M9 5c5 0 5 8 0 8H7l8 7'/>");
        t[QStringLiteral("cart")] = QStringLiteral(
            "<path d='M3 4h2l2.5 11h10l2-8H6.5'/><circle cx='9' cy='19' r='1.5'/><circle cx='17' cy='19' r='1.5'/>");
        t[QStringLiteral("percent")] = QStringLiteral(
            "<path d='M18 6L6 18'/><circle cx='7.5' cy='7.5' r='2.5'/><circle cx='16.5' cy='16.5' r='2.5'/>");
        t[QStringLiteral("truck")] = QStringLiteral(
            "<path d='M3 6h11v10H3zM14 10h4l3 3v3h-7'/><circle cx='7' cy='18' r='2'/><circle cx='17' cy='18' r='2'/>");
        t[QStringLiteral("storefront")] = QStringLiteral(
            "<path d='M4 10v10h16V10'/><path d='M3 10l2-6h14l2 6'/><path d='M3 10h18'/><path d='M10 20v-5h4v5'/>");
        // A second decimal point starts a new number in SVG path data, so "3.2-.2.9 3.1" reads as
        // 3.2, -0.2, 0.9 and 3.1. Adding or dropping one dot shifts all the pairs that follow.
        t[QStringLiteral("verified")] = QStringLiteral(
            "<path d='M12 3l2.5 2 3.2-.2.9 3.1 2.6 1.9-1.2 3 1.2 3-2.6 1.9-.9 3.1-3.2-.2L12 21l-2.5-2-3.2.2-.9-3.1L2.8 14.2l1.2-3-1.2-3 2.6-1.9.9-3.1 3.2.2z'/>"
            "<path d='M8.5 12l2.5 2.5 4.5-5'/>");
        t[QStringLiteral("bag")] = QStringLiteral("<path d='M5 8h14l-1 12H6z'/><path d='M9 8V6a3 3 0 0 1 6 0v2'/>");
        t[QStringLiteral("sortNeutral")] = QStringLiteral("<path d='M8 9l4-4 4 4M8 15l4 4 4-4'/>");
        // "sortDown" is this arrow mirrored about y = 12: the head's tip moves from y = 5 to y =
        // 19 and its ends from 11 to 13.
        t[QStringLiteral("sortUp")] = QStringLiteral("<path d='M12 19V5M6 11l6-6 6 6'/>");
        t[QStringLiteral("sortDown")] = QStringLiteral("<path d='M12 5v14M6 13l6 6 6-6'/>");
        t[QStringLiteral("card")] = QStringLiteral("<rect x='3' y='6' width='18' height='12' rx='2'/><path d='M3 10h18M7 15h4'/>");
        // The half-unit line at y = 17 becomes the dot of the exclamation mark through its round
        // caps.
        t[QStringLiteral("alert")] = QStringLiteral("<path d='M12 4l9 16H3z'/><path d='M12 10v4M12 17v.5'/>");
        t[QStringLiteral("shield")] = QStringLiteral("<path d='M12 3l8 3v6c0 4.5-3.4 8-8 9-4.6-1-8-4.5-8-9V6z'/>");
        // The POS screens.
        t[QStringLiteral("van")] = QStringLiteral(
            "<path d='M2 6h12v10H2z'/><path d='M14 9h4l4 4v3h-8'/><circle cx='6' cy='18' r='2'/><circle cx='17' cy='18' r='2'/>");
        t[QStringLiteral("box")] = QStringLiteral("<path d='M3 7l9-4 9 4v10l-9 4-9-4z'/><path d='M3 7l9 4 9-4M12 11v10'/>");
        t[QStringLiteral("glass")] = QStringLiteral("<path d='M6 3h12l-5 8v8h3M13 19H8'/><path d='M13 11v8'/>");
        t[QStringLiteral("note")] = QStringLiteral("<path d='M5 3h10l4 4v14H5z'/><path d='M15 3v4h4M8 12h8M8 16h6'/>");
        t[QStringLiteral("draft")] = QStringLiteral("<path d='M5 3h9l4 4v6M5 3v18h7'/><path d='M14 21l1-3 5-5 2 2-5 5z'/>");
        // Staff, role and settings screens.
        addAdminStrokeIcons(t);
        return t;
    }();
    return table;
}

}  // namespace

// Without an implicit size, an icon placed in QML with no width or height would be 0 by 0 and show
// nothing. 24 by 24 draws one SVG unit per logical pixel.
StrokeIcon::StrokeIcon(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(24, 24);
}

QString StrokeIcon::elements(const QString &name)
{
    // value() returns a default-constructed string for a missing key and does not insert it, so a
    // lookup leaves the shared table as it is.
    return iconTable().value(name);
}

QStringList StrokeIcon::names()
{
    // A QHash has no fixed key order, and it can differ from run to run, so the names are sorted
    // to give callers a stable list.
    QStringList n = iconTable().keys();
    n.sort();
    return n;
}

// Returns UTF-8 bytes ready for an SVG parser, or an empty array when the name has no elements. It
// uses no state of an item, so it can be called without one.
QByteArray StrokeIcon::document(const QString &name, const QColor &color, qreal strokeWidth)
{
    const QString body = elements(name);
    if (body.isEmpty())
        return {};
    // HexRgb drops the alpha, so the opacity travels separately: black with alpha 64 becomes
    // '#000000' and about 0.25. These arg() calls write numbers with a decimal point in every
    // locale, as SVG requires. The body goes in last, so no later arg() can mistake a percent sign
    // and digit inside it for a placeholder.
    return QStringLiteral(
               "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24' width='24' height='24'>"
               "<g fill='none' stroke='%1' stroke-opacity='%2' stroke-width='%3' stroke-linecap='round' "
               "stroke-linejoin='round'>%4</g></svg>")
        .arg(color.name(QColor::HexRgb))
        .arg(color.alphaF())
        .arg(strokeWidth)
        .arg(body)
        .toUtf8();
}

// Draws the icon as the largest centred square that fits. The stroke scales with it: a width of 2
// in an item 48 units wide and high comes out 4 units wide.
void StrokeIcon::paint(QPainter *painter)
{
    const QByteArray doc = document(m_name, m_color, m_strokeWidth);
    if (doc.isEmpty())
        return;
    QSvgRenderer renderer(doc);
    if (!renderer.isValid())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The renderer stretches its view box to the rectangle it is given, so a square target keeps
    // the icon's proportions. In an item 40 by 24 the side is 24 and the square starts at x = 8, y
    // = 0.
    const qreal side = std::min(width(), height());
    renderer.render(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

// An equal value returns early, so a QML binding that writes the same name again causes neither a
// signal nor a repaint. changed() serves the three properties together, so bindings on the others
// are evaluated again too.
void StrokeIcon::setName(const QString &n)
{
    if (m_name == n)
        return;
    m_name = n;
    Q_EMIT changed();
    update();
}

// The comparison includes alpha, so a change of opacity alone also repaints.
void StrokeIcon::setColor(const QColor &c)
{
    if (m_color == c)
        return;
    m_color = c;
    Q_EMIT changed();
    update();
}

void StrokeIcon::setStrokeWidth(qreal w)
{
    // qFuzzyCompare tolerates only a tiny relative difference. When one width is 0 and the other
    // is not, they count as different, so switching to or from 0 takes effect.
    if (qFuzzyCompare(m_strokeWidth, w))
        return;
    m_strokeWidth = w;
    Q_EMIT changed();
    update();
}
