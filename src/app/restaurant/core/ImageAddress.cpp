/*
 * Turns a raw photo reference into an address to load. Both posImageAddress and displaySource
 * clean the text, turn drawings away and let absoluteImageAddress complete the rest against the
 * origin. displaySource goes further: it maps bundled assets to resource addresses and checks the
 * scheme and host of the finished address before returning it.
 */
#include "restaurant/core/ImageAddress.h"

#include "QuenmoraConfig.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringBuilder>
#include <QtCore/QUrl>

#include <algorithm>

namespace quenmora::images {

const QString &configuredOrigin()
{
    static const QString origin = QString::fromUtf8(quenmora::config::backendOrigin);
    return origin;
}

QString cleanImagePath(QStringView raw)
{
    // Most paths need no cleaning: one look instead of five passes.
    if (!raw.isEmpty() && !raw.front().isSpace() && !raw.back().isSpace()
        && std::none_of(raw.begin(), raw.end(), [](QChar c) { return c == u'\\' || c == u'"' || c == u'\''; }))
        return raw.toString();
    QString s = raw.toString();
    s.replace(QStringLiteral("\\/"), QStringLiteral("/"));
    s.remove(QLatin1Char('\\'));
    // Trimming runs before the quotes go, so blanks just inside a pair of quotes remain.
    s = s.trimmed();
    s.remove(QLatin1Char('"'));
    s.remove(QLatin1Char('\''));
    return s;
}

// Whether s holds needle (exact case): a plain search, quicker than the general one for the
// short paths and needles here (a photo is looked at once per dish of a catalogue).
static bool containsLatin1(QStringView s, QLatin1String needle)
{
    const qsizetype n = needle.size();
    if (n == 0)
        return true;
    // The cast through unsigned char keeps Latin-1 characters above 127 from turning negative
    // before they are compared with UTF-16 units.
    const char16_t first = static_cast<unsigned char>(needle.front().toLatin1());
    const char16_t *text = s.utf16();
    // The bound keeps text[i + k] inside s; a text shorter than the needle skips the loop.
    for (qsizetype i = 0; i + n <= s.size(); ++i) {
        if (text[i] != first)
            continue;
        qsizetype k = 1;
        while (k < n && text[i + k] == static_cast<unsigned char>(needle[k].toLatin1()))
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

// A cheap test that spares most paths the regular expression in absoluteImageAddress.
static bool containsDevHost(const QString &s)
{
    static const QLatin1String devHost(placeholderDevHost);
    return containsLatin1(s, QLatin1String("localhost")) || containsLatin1(s, QLatin1String("127.0.0.1"))
        || containsLatin1(s, devHost);
}

QString absoluteImageAddress(const QString &cleaned, const QString &origin)
{
    if (containsDevHost(cleaned)) {
        // The lookahead demands that the host name ends there, so "localhost:8000" matches and
        // "localhost2" does not. The port is consumed with the host, leaving the path to follow
        // the origin directly. The configured host is escaped so that its dots match only dots.
        static const QRegularExpression devOrigin(
            QStringLiteral("https?://(?:localhost|127\\.0\\.0\\.1|%1)(?=[:/]|$)(?::[0-9]+)?")
                .arg(QRegularExpression::escape(QLatin1String(placeholderDevHost))));
        QString out = cleaned;
        out.replace(devOrigin, origin);
        return out;
    }
    if (cleaned.startsWith(QLatin1String("http")))
        return cleaned;
    // Each address made in one piece (a photo address is made for every dish of a catalogue).
    if (cleaned.startsWith(QLatin1Char('/')))
        return origin % cleaned;
    if (cleaned.startsWith(QLatin1String("user-uploads")))
        return origin % QLatin1Char('/') % cleaned;
    // A bare name such as "burger.jpg" becomes the origin followed by
    // "/user-uploads/item/burger.jpg".
    return origin % QLatin1String("/user-uploads/item/") % cleaned;
}

// Callers must tell the two empty answers apart: an empty string means no reference was given,
// nullopt means the reference was a drawing.
std::optional<QString> posImageAddress(QStringView raw, const QString &origin)
{
    if (raw.isEmpty())
        return QString();
    const QString cleaned = cleanImagePath(raw);
    if (cleaned.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return std::nullopt;
    if (containsLatin1(cleaned, QLatin1String("food.svg")))
        return std::nullopt;
    return absoluteImageAddress(cleaned, origin);
}

static bool isLoopbackHost(const QString &host)
{
    // QUrl::host() returns an IPv6 host without its brackets, hence the bare "::1".
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

QString displaySource(QStringView raw, const QString &origin)
{
    const QString cleaned = cleanImagePath(raw);
    if (cleaned.isEmpty() || cleaned.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
        || cleaned.contains(QLatin1String("food.svg"), Qt::CaseInsensitive))
        return {};

    if (cleaned.startsWith(QLatin1String("assets/"))) {
        // 7 is the length of "assets/"; the checks below keep the remaining name from climbing out
        // of the assets folder.
        const QString name = cleaned.mid(7);
        if (name.isEmpty() || name.contains(QLatin1String("..")) || name.startsWith(QLatin1Char('/'))
            || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
            return {};
        return QStringLiteral("qrc:/qt/qml/Quenmora/assets/") + name;
    }
    // A relative name with a scheme-like colon ("file:x.png") is no upload name.
    if (!cleaned.startsWith(QLatin1String("http")) && cleaned.contains(QLatin1Char(':')))
        return {};

    const QString address = absoluteImageAddress(cleaned, origin);
    // Strict mode makes a malformed address invalid instead of letting QUrl repair it, so the text
    // returned is the text that was checked.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    if (url.scheme() == QLatin1String("https"))
        return address;
    if (url.scheme() == QLatin1String("http")) {
        // Plain http only to the configured backend when that runs on this machine.
        const QUrl backend(origin);
        // The slash after the origin matters: with an origin ending in ":8000", a bare prefix test
        // would also accept ":80001/a.png".
        const bool toOrigin = address == origin || address.startsWith(origin + QLatin1Char('/'));
        if (toOrigin && backend.scheme() == QLatin1String("http") && isLoopbackHost(backend.host()))
            return address;
    }
    return {};
}

}  // namespace quenmora::images
