#include "restaurant/core/ImageAddress.h"

#include "QuenmoraConfig.h"

#include <QtCore/QRegularExpression>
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
    s = s.trimmed();
    s.remove(QLatin1Char('"'));
    s.remove(QLatin1Char('\''));
    return s;
}

static bool containsDevHost(const QString &s)
{
    return s.contains(QLatin1String("localhost")) || s.contains(QLatin1String("127.0.0.1"))
        || s.contains(QLatin1String(placeholderDevHost));
}

QString absoluteImageAddress(const QString &cleaned, const QString &origin)
{
    if (containsDevHost(cleaned)) {
        static const QRegularExpression devOrigin(
            QStringLiteral("https?://(?:localhost|127\\.0\\.0\\.1|%1)(?=[:/]|$)(?::[0-9]+)?")
                .arg(QRegularExpression::escape(QLatin1String(placeholderDevHost))));
        QString out = cleaned;
        out.replace(devOrigin, origin);
        return out;
    }
    if (cleaned.startsWith(QLatin1String("http")))
        return cleaned;
    if (cleaned.startsWith(QLatin1Char('/')))
        return origin + cleaned;
    if (cleaned.startsWith(QLatin1String("user-uploads")))
        return origin + QLatin1Char('/') + cleaned;
    return origin + QLatin1String("/user-uploads/item/") + cleaned;
}

std::optional<QString> posImageAddress(QStringView raw, const QString &origin)
{
    if (raw.isEmpty())
        return QString();
    const QString cleaned = cleanImagePath(raw);
    if (cleaned.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return std::nullopt;
    if (cleaned.contains(QLatin1String("food.svg")))
        return std::nullopt;
    return absoluteImageAddress(cleaned, origin);
}

static bool isLoopbackHost(const QString &host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

QString displaySource(QStringView raw, const QString &origin)
{
    const QString cleaned = cleanImagePath(raw);
    if (cleaned.isEmpty() || cleaned.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
        || cleaned.contains(QLatin1String("food.svg"), Qt::CaseInsensitive))
        return {};

    if (cleaned.startsWith(QLatin1String("assets/"))) {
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
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    if (url.scheme() == QLatin1String("https"))
        return address;
    if (url.scheme() == QLatin1String("http")) {
        // Plain http only to the configured backend when that runs on this machine.
        const QUrl backend(origin);
        const bool toOrigin = address == origin || address.startsWith(origin + QLatin1Char('/'));
        if (toOrigin && backend.scheme() == QLatin1String("http") && isLoopbackHost(backend.host()))
            return address;
    }
    return {};
}

}  // namespace quenmora::images
