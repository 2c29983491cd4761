/*
 * Builds texts, verdicts and values from the arguments passed in, and keeps no state between calls
 * beyond constant patterns and a list of status words. Numbers pass through one pair of functions:
 * decimalText writes tax rates and coordinates, and readDecimal decides whether a typed coordinate
 * is a number. Building a request body does not check it, so a caller runs coordinateProblem
 * before branchBody. For the WhatsApp link, whatsAppConnected settles which statuses count as
 * linked, and qrContent sorts a pairing payload into nothing, picture bytes or text to draw as a
 * code.
 */
#include "restaurant/views/settings/RestaurantSettingsRules.h"

#include "restaurant/core/ImageAddress.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantTaxRecord.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <charconv>
#include <cmath>

using quenmora::wire::Json;

namespace quenmora::settings {

QString decimalText(double value)
{
    char buffer[64];
    // to_chars ignores the locale, so the point is never a comma, and it writes no terminating
    // zero, which is why the length comes from result.ptr. Its longest output for a double is far
    // below 64 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // A bare whole number gets the suffix: 5 is written "5" and becomes "5.0", while 2.5 stays as
    // it is. The other tests keep ".0" off exponent forms such as "1e+23" and off "inf" and "nan".
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n'))
        && !text.contains(QLatin1Char('i')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> readDecimal(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // A text can match the pattern and still not fit a double: "1e999" overflows and gives no
    // value.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// ---- General tab ---------------------------------------------------------------------------

bool upiLooksValid(const QString &upi) { return upi.trimmed().contains(QLatin1Char('@')); }

QString upiCheckText(const QString &upi)
{
    return upiLooksValid(upi) ? QStringLiteral("Valid UPI VPA format") : QStringLiteral("Must contain @ (e.g. name@bank)");
}

QString upiPreview(const QString &upi, const QString &name)
{
    const QString address = upi.trimmed();
    if (address.isEmpty())
        return {};
    // The name is tested after trimming, so one made of spaces also falls back to the default
    // payee.
    const QString payee = name.trimmed().isEmpty() ? QStringLiteral("Restaurant") : name.trimmed();
    return QStringLiteral("Payload Preview: upi://pay?pa=") + address + QStringLiteral("&pn=") + payee
           + QStringLiteral("&cu=INR");
}

QString currencyText(const QString &code, const QString &symbol)
{
    return code + QStringLiteral(" (") + symbol + QLatin1Char(')');
}

QString logoAddress(const QString &stored, const QString &origin)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return {};
    // The prefix test is case-sensitive. A relative path gets exactly one slash in front:
    // "img/a.png" and "/img/a.png" both become the origin followed by "/img/a.png", provided the
    // origin does not end in a slash itself.
    if (text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://")))
        return text;
    return origin + (text.startsWith(QLatin1Char('/')) ? text : QLatin1Char('/') + text);
}

QString logoAddress(const QString &stored) { return logoAddress(stored, quenmora::images::configuredOrigin()); }

// Goes by the leading bytes alone, so a file's name or extension has no say. A head shorter than
// the signature does not match and ends in no kind.
std::optional<QString> logoImageKind(const QByteArray &head)
{
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return QStringLiteral("png");
    if (head.startsWith("\xff\xd8\xff"))
        return QStringLiteral("jpeg");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QStringLiteral("gif");
    // RIFF is a container shared with other formats such as WAV, so the form name at bytes 8 to 11
    // must match too. Bytes 4 to 7 hold the length, which varies per file and is skipped.
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return std::nullopt;
}

QString logoSheetHint()
{
    // Integer division gives whole megabytes: 4194304 / 1048576 = 4. A limit that is not a whole
    // number of megabytes would be shown rounded down.
    return QStringLiteral("Upload a square logo (JPEG, PNG, WebP, max %1MB)").arg(logoMaxBytes / (1024 * 1024));
}

// ---- Taxes ---------------------------------------------------------------------------------

QString taxPercentText(double percent) { return decimalText(percent) + QLatin1Char('%'); }

QString taxRowDetail(qint64 id)
{
    return QStringLiteral("Tax ID #%1 • Applies to applicable items").arg(id);
}

QString taxTotalText(const QList<RestaurantTaxRecord> &taxes)
{
    double sum = 0;
    for (const RestaurantTaxRecord &t : taxes)
        sum += t.percent;
    // The sum is rounded to one decimal only for display: 2.5 and 0.125 add up to 2.625 and show
    // as "2.6%". An empty list shows "0.0%".
    return QStringLiteral("Total Active Tax Rate: ") + QString::number(sum, 'f', 1) + QLatin1Char('%');
}

QString taxSourcesText(const QList<RestaurantTaxRecord> &taxes)
{
    if (taxes.isEmpty())
        return QStringLiteral("No taxes applied currently.");
    QStringList parts;
    // Rates here keep their shortest full form instead of one fixed decimal, so two taxes read "A
    // (2.5%) + B (0.125%)".
    for (const RestaurantTaxRecord &t : taxes)
        parts.append(t.name + QStringLiteral(" (") + taxPercentText(t.percent) + QLatin1Char(')'));
    return QStringLiteral("Calculated from: ") + parts.join(QStringLiteral(" + "));
}

QString taxDeleteQuestion(const RestaurantTaxRecord &tax)
{
    return QStringLiteral("Are you sure you want to delete '") + tax.name + QStringLiteral("' (")
           + taxPercentText(tax.percent) + QStringLiteral(")?");
}

// ---- Branches ------------------------------------------------------------------------------

QString branchCountText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" branch") : QStringLiteral(" branches"));
}

QString branchBadge(const RestaurantBranchInfo &branch)
{
    // The current branch is tested first, so it keeps this badge whatever its isActive flag says.
    if (branch.isCurrentActive)
        return QStringLiteral("CURRENT ACTIVE");
    return branch.isActive ? QStringLiteral("AVAILABLE") : QStringLiteral("INACTIVE");
}

QString branchAddressText(const RestaurantBranchInfo &branch)
{
    // A missing address and an empty one read the same on screen.
    return branch.address && !branch.address->isEmpty() ? *branch.address : QStringLiteral("No address provided");
}

QString branchCoordinatesText(const RestaurantBranchInfo &branch)
{
    // Presence is tested, not the value, so a coordinate of 0 is still shown, as "0.0". One
    // coordinate without the other gives no text.
    if (!branch.lat || !branch.lng)
        return {};
    return decimalText(*branch.lat) + QStringLiteral(", ") + decimalText(*branch.lng);
}

QString branchDeleteQuestion(const QString &name)
{
    return QStringLiteral("Are you sure you want to delete \"") + name + QStringLiteral("\"? This action cannot be undone.");
}

QString coordinateProblem(const QString &label, const QString &text)
{
    // Blank is accepted because coordinates are optional. readDecimal is tested for having a
    // result, so a typed "0" is no problem either.
    if (text.trimmed().isEmpty() || readDecimal(text))
        return {};
    return label + QStringLiteral(" must be a decimal number, e.g. 12.9716, or left empty.");
}

// Coordinates travel as the typed text, not as numbers, and a blank one is sent as an empty string
// instead of being left out. An edit sends the five common keys and none of the clone keys, even
// if the form has clone flags set.
Json branchBody(const BranchForm &form, bool adding, std::optional<qint64> currentBranchId)
{
    using quenmora::wire::toUtf8;
    Json body = Json::object();
    body["name"] = toUtf8(form.name.trimmed());
    body["address"] = toUtf8(form.address.trimmed());
    body["lat"] = toUtf8(form.lat.trimmed());
    body["lng"] = toUtf8(form.lng.trimmed());
    body["is_active"] = form.isActive;
    if (adding) {
        if (currentBranchId)
            body["cloned_branch_id"] = *currentBranchId;
        // Flag i of the form belongs to entry i of cloneOptions, so reordering that table also
        // changes which flag each position of form.clone stands for. The flags are sent even when
        // no current branch is known.
        for (int i = 0; i < cloneOptionCount; ++i)
            body[cloneOptions[i].key] = form.clone[i];
    }
    return body;
}

// ---- WhatsApp link -------------------------------------------------------------------------

QString testMessage(const QString &restaurantName)
{
    // An empty name occurs in practice: the WhatsApp model builds its first message before it asks
    // for the restaurant's name.
    const QString name = restaurantName.isEmpty() ? QStringLiteral("Norvale Company") : restaurantName;
    return QStringLiteral("Hello! This is a test message from ") + name
           + QStringLiteral(". WhatsApp Integration verified successfully!");
}

bool whatsAppConnected(const QString &status)
{
    static const QStringList connected = {QStringLiteral("connected"), QStringLiteral("ready"),
                                          QStringLiteral("authenticated"), QStringLiteral("open")};
    // Case and surrounding spaces are ignored, so " Ready " counts as connected. An empty status
    // does not.
    return connected.contains(status.trimmed().toLower());
}

QString whatsAppBadge(const QString &status)
{
    // This test comes first so that "open" or "ready" shows as "Connected" and not as its own
    // capitals. A status with no wording of its own is shown in upper case, and an empty one gives
    // an empty badge.
    if (whatsAppConnected(status))
        return QStringLiteral("Connected");
    if (status == QLatin1String("qr_ready"))
        return QStringLiteral("QR Ready");
    return status.toUpper();
}

QString whatsAppAccountLine(const Json &info, const QString &accountName)
{
    const Json *nameValue = quenmora::wire::present(info, "name");
    // The name in the device details wins over accountName, which is used when the details carry
    // none.
    const QString name = nameValue ? quenmora::wire::textForm(*nameValue) : accountName;
    const Json *phoneValue = quenmora::wire::present(info, "phone");
    const QString phone = phoneValue ? quenmora::wire::textForm(*phoneValue) : QString();
    // With a phone the line reads "+<phone> • <name>". Without one it is the name alone, and the
    // fixed text appears only when both are empty.
    if (!phone.isEmpty())
        return QLatin1Char('+') + phone + QStringLiteral(" • ") + name;
    return name.isEmpty() ? QStringLiteral("Active Connection") : name;
}

QString whatsAppDeviceLine(const Json &info)
{
    const Json *platform = quenmora::wire::present(info, "platform");
    const QString text = platform ? quenmora::wire::textForm(*platform) : QString();
    return text.isEmpty() ? QString() : QStringLiteral("Device: ") + text;
}

QString clickToChatLink(const QString &host, const QString &number, const QString &message)
{
    // The unreserved characters of a URI component stay; everything else is percent-encoded.
    const QByteArray encoded = message.toUtf8().toPercentEncoding("!~*'()");
    return QStringLiteral("https://") + host + QLatin1Char('/') + number + QStringLiteral("?text=")
           + QString::fromLatin1(encoded);
}

QrContent qrContent(const QString &payload)
{
    const QString text = payload.trimmed();
    if (text.isEmpty())
        return {};
    // A long text without the data prefix is tried as bare base64; at exactly 200 characters it
    // still counts as a code. Web addresses are excluded whatever their length.
    const bool picture = text.startsWith(QLatin1String("data:image/"))
                         || (text.size() > 200 && !text.startsWith(QLatin1String("http")));
    if (picture) {
        static const QRegularExpression prefix(QStringLiteral("^data:image/[a-zA-Z]+;base64,"));
        QString data = text;
        const QRegularExpressionMatch m = prefix.match(text);
        if (m.hasMatch())
            data = text.mid(m.capturedLength());
        // Strict decoding is what tells bare base64 from a long pairing text: a character outside
        // the alphabet, such as "@", aborts it and the payload falls through to a code. Lenient
        // decoding would skip such characters and return meaningless bytes.
        const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // Empty data decodes without error, so a prefix with nothing behind it needs its own test
        // to end up as a code.
        if (decoded && !data.isEmpty())
            return {QrContent::Kind::Picture, *decoded, text};
    }
    return {QrContent::Kind::Code, {}, text};
}

}  // namespace quenmora::settings
