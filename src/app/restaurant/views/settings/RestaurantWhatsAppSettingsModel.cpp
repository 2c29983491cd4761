/*
 * Presents the WhatsApp link held by AdminDomain to the screen and passes the user's actions back
 * to it. Link status, QR payload and busy flags are read from AdminDomain on every call and not
 * copied; this object owns just the form fields and the click-to-chat link. AdminDomain's change
 * signals are merged into stateChanged, which makes bindings read the properties again. Actions
 * start coroutines and return without waiting for them. A refused test message sets the
 * click-to-chat link, and a linked account or a later send that is not refused clears it.
 */
#include "restaurant/views/settings/RestaurantWhatsAppSettingsModel.h"

#include "QuenmoraMessagingConfig.h"
#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/settings/RestaurantSettingsRules.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QImage>

namespace rules = quenmora::settings;

RestaurantWhatsAppSettingsModel::RestaurantWhatsAppSettingsModel(QObject *parent)
    : RestaurantWhatsAppSettingsModel(quenmora::views::appDomains(), parent)
{
}

// The domains are kept as references, so they must outlive this object.
RestaurantWhatsAppSettingsModel::RestaurantWhatsAppSettingsModel(const quenmora::views::Domains &domains,
                                                                 QObject *parent)
    : QObject(parent), m_session(domains.session), m_admin(domains.admin),
      m_message(rules::testMessage(QString()))
{
    // One signal serves every state property because they depend on each other: qrState alone
    // reads two busy flags and the payload. A new AdminDomain value shown here needs its change
    // signal in this list, or the screen keeps the old value.
    for (auto signal : {&AdminDomain::whatsAppStatusChanged, &AdminDomain::whatsAppQrChanged,
             &AdminDomain::whatsAppAccountNameChanged, &AdminDomain::whatsAppInfoChanged,
             &AdminDomain::isWhatsAppStatusLoadingChanged, &AdminDomain::isWhatsAppRestartingChanged,
             &AdminDomain::isWhatsAppLoggingOutChanged, &AdminDomain::isWhatsAppTestSendingChanged})
        connect(&m_admin, signal, this, &RestaurantWhatsAppSettingsModel::stateChanged);
    connect(this, &RestaurantWhatsAppSettingsModel::stateChanged, this, [this] {
        // stateChanged also fires for unrelated changes, so the link status is checked before an
        // offer is dropped.
        if (connected())
            withdrawFallback();
    });
}

void RestaurantWhatsAppSettingsModel::withdrawFallback()
{
    // Without an open offer nothing is emitted, so repeated state changes while connected announce
    // a withdrawal once. The link is cleared before the signal, so a handler already reads it as
    // empty.
    if (m_fallbackLink.isEmpty())
        return;
    m_fallbackLink.clear();
    Q_EMIT fallbackWithdrawn();
}

bool RestaurantWhatsAppSettingsModel::connected() const
{
    return rules::whatsAppConnected(m_admin.whatsAppStatus());
}
// Shows the status in detail, such as "QR Ready", where cardBadge knows just linked and not
// linked.
QString RestaurantWhatsAppSettingsModel::statusBadge() const
{
    return rules::whatsAppBadge(m_admin.whatsAppStatus());
}

QString RestaurantWhatsAppSettingsModel::cardSubtitle() const
{
    return connected() ? QStringLiteral("Linked Device Active") : QStringLiteral("Link your WhatsApp via Linked Devices");
}

QString RestaurantWhatsAppSettingsModel::cardBadge() const
{
    return connected() ? QStringLiteral("Connected") : QStringLiteral("Scan QR");
}

// The label is information only: sendTest does not look at connected() and asks the server in both
// cases.
QString RestaurantWhatsAppSettingsModel::testLabel() const
{
    return connected() ? QStringLiteral("Live API Ready") : QStringLiteral("Web Fallback Enabled");
}

QString RestaurantWhatsAppSettingsModel::accountLine() const
{
    return rules::whatsAppAccountLine(m_admin.whatsAppInfo(), m_admin.whatsAppAccountName());
}

QString RestaurantWhatsAppSettingsModel::deviceLine() const
{
    return rules::whatsAppDeviceLine(m_admin.whatsAppInfo());
}

QString RestaurantWhatsAppSettingsModel::qrState() const
{
    // The busy states come before the payload, so a code from before a restart is not offered for
    // scanning. When both flags are up, restarting wins.
    if (m_admin.isWhatsAppRestarting())
        return QStringLiteral("regenerating");
    if (m_admin.isWhatsAppStatusLoading())
        return QStringLiteral("fetching");
    const rules::QrContent content = rules::qrContent(m_admin.whatsAppQr());
    switch (content.kind) {
    case rules::QrContent::Kind::Empty:
        return QStringLiteral("empty");
    case rules::QrContent::Kind::Picture:
        // Bytes that are no picture are drawn as a code of the payload.
        return QImage::fromData(content.picture).isNull() ? QStringLiteral("code") : QStringLiteral("picture");
    case rules::QrContent::Kind::Code:
        break;
    }
    return QStringLiteral("code");
}

// The whole trimmed payload, whatever qrState says. This lets the screen draw a code when picture
// bytes turn out to be unreadable.
QString RestaurantWhatsAppSettingsModel::qrCode() const { return m_admin.whatsAppQr().trimmed(); }

QString RestaurantWhatsAppSettingsModel::qrPicture() const
{
    // Makes the same kind and decoding tests as qrState, so "picture" there goes with a non-empty
    // address here. The busy flags are not consulted, so qrState must decide whether this is
    // shown.
    const rules::QrContent content = rules::qrContent(m_admin.whatsAppQr());
    if (content.kind != rules::QrContent::Kind::Picture)
        return {};
    const QImage image = QImage::fromData(content.picture);
    if (image.isNull())
        return {};
    // Re-encoded, so only a decoded picture reaches the screen.
    QByteArray png;
    // The buffer writes into png, which must therefore outlive it. Saving as PNG also makes the
    // fixed type in the address true for a payload that arrived as another format.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

bool RestaurantWhatsAppSettingsModel::restarting() const { return m_admin.isWhatsAppRestarting(); }
bool RestaurantWhatsAppSettingsModel::loggingOut() const { return m_admin.isWhatsAppLoggingOut(); }
bool RestaurantWhatsAppSettingsModel::sending() const { return m_admin.isWhatsAppTestSending(); }

void RestaurantWhatsAppSettingsModel::setFields(const QString &phone, const QString &message)
{
    m_phone = phone;
    m_message = message;
    // One signal after both assignments, so a listener never sees the new phone with the old
    // message. It is emitted even when neither value changed.
    Q_EMIT formChanged();
}

void RestaurantWhatsAppSettingsModel::start()
{
    // Replaces whatever message is in the form, so this belongs before the user types. The name is
    // read once; a later change of it does not reach the message.
    m_message = rules::testMessage(m_session.restaurantName());
    Q_EMIT formChanged();
    DomainBase::startDetached(m_admin.fetchWhatsAppStatusLiveApi(false), "fetchWhatsAppStatusLiveApi");
}

void RestaurantWhatsAppSettingsModel::refresh()
{
    // AdminDomain's own flag is the guard, so a second tap during a restart does nothing.
    if (!restarting())
        DomainBase::startDetached(m_admin.restartWhatsAppClientLiveApi(), "restartWhatsAppClientLiveApi");
}

void RestaurantWhatsAppSettingsModel::disconnectAccount()
{
    if (!loggingOut())
        DomainBase::startDetached(m_admin.logoutWhatsAppClientLiveApi(), "logoutWhatsAppClientLiveApi");
}

void RestaurantWhatsAppSettingsModel::submitTest()
{
    // This is the guard against a double send; sendTest has none, so a direct caller must check
    // sending() itself.
    if (sending())
        return;
    // The pointer is a parameter and not a capture because parameters are copied into the
    // coroutine's frame, while captures would die with this temporary lambda at the first
    // suspension.
    [](QPointer<RestaurantWhatsAppSettingsModel> self) -> QCoro::Task<> {
        if (self)
            co_await self->sendTest();
    }(this);
}

QCoro::Task<bool> RestaurantWhatsAppSettingsModel::sendTest()
{
    // Phone and message are copied before the wait, so edits made during the send change neither
    // the message sent nor the link offered for it. The phone is checked first, and one error is
    // shown at a time.
    const QString phone = m_phone.trimmed();
    if (phone.isEmpty()) {
        RestaurantSnackbar::error(rules::testPhoneMissing);
        co_return false;
    }
    const QString message = m_message.trimmed();
    if (message.isEmpty()) {
        RestaurantSnackbar::error(rules::testMessageMissing);
        co_return false;
    }
    const QString number = AdminDomain::whatsAppPhoneDigits(phone);
    // The screen may close and destroy this object during the wait. After it, members are reached
    // only through this pointer.
    QPointer<RestaurantWhatsAppSettingsModel> self(this);
    const quenmora::api::WriteOutcome outcome = co_await m_admin.sendWhatsAppTestMessageLiveApi(message, number);
    // Only a confirmed send counts as success. A lost answer returns false but makes no offer, so
    // false does not imply that a link is available.
    const bool ok = outcome == quenmora::api::WriteOutcome::confirmed;
    // Click-to-chat is offered for a message the server did not send; one that may have gone
    // (its answer was lost) is not offered again.
    if (outcome == quenmora::api::WriteOutcome::refused && self) {
        self->m_fallbackLink =
            rules::clickToChatLink(QString::fromUtf8(quenmora::config::whatsAppChatHost), number, message);
        Q_EMIT self->fallbackOffered();
    } else if (self) {
        // Reached for a confirmed send and for a lost answer; both also drop an offer left from an
        // earlier refusal.
        self->withdrawFallback();
    }
    co_return ok;
}

void RestaurantWhatsAppSettingsModel::openFallback()
{
    const QUrl link(m_fallbackLink);
    quenmora::platform::UrlOpening *opener = quenmora::platform::urlOpening();
    // A platform may provide no opener, and a link that isAllowed rejects is not passed on; in
    // both cases nothing happens. The link is kept after opening, so the offer can be used again.
    if (!opener || !quenmora::platform::UrlOpening::isAllowed(link))
        return;
    opener->openUrl(link);
}
