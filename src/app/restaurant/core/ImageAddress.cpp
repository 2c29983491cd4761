#include "restaurant/core/ImageAddress.h"

#include "QuenmoraConfig.h"

#include <QtCore/QRegularExpression>

namespace quenmora::images {

const QString &configuredOrigin()
{
    static const QString origin = QString::fromUtf8(quenmora::config::backendOrigin);
    return origin;
}

QString cleanImagePath(QStringView raw)
{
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
            QStringLiteral("https?://(?:localhost|127\\.0\\.0\\.1|%1)(?::[0-9]+)?")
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

}  // namespace quenmora::images
