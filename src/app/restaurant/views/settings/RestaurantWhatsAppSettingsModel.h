#pragma once
// The view model of the WhatsApp billing link screen: the link state's texts, what the QR frame
// shows, the account lines, the test message with its checks and the click-to-chat offer after
// a failed send.
#include "restaurant/views/common/ViewDomains.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

class AdminDomain;
class SessionDomain;

class RestaurantWhatsAppSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool connected READ connected NOTIFY stateChanged)
    Q_PROPERTY(QString statusBadge READ statusBadge NOTIFY stateChanged)
    Q_PROPERTY(QString cardSubtitle READ cardSubtitle NOTIFY stateChanged)
    Q_PROPERTY(QString cardBadge READ cardBadge NOTIFY stateChanged)
    Q_PROPERTY(QString testLabel READ testLabel NOTIFY stateChanged)
    Q_PROPERTY(QString accountLine READ accountLine NOTIFY stateChanged)
    Q_PROPERTY(QString deviceLine READ deviceLine NOTIFY stateChanged)
    Q_PROPERTY(QString qrState READ qrState NOTIFY stateChanged)
    Q_PROPERTY(QString qrCode READ qrCode NOTIFY stateChanged)
    Q_PROPERTY(QString qrPicture READ qrPicture NOTIFY stateChanged)
    Q_PROPERTY(bool restarting READ restarting NOTIFY stateChanged)
    Q_PROPERTY(bool loggingOut READ loggingOut NOTIFY stateChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY stateChanged)
    Q_PROPERTY(QString phone MEMBER m_phone NOTIFY formChanged)
    Q_PROPERTY(QString message MEMBER m_message NOTIFY formChanged)
    Q_PROPERTY(QString fallbackLink READ fallbackLink NOTIFY fallbackOffered)

public:
    explicit RestaurantWhatsAppSettingsModel(QObject *parent = nullptr);
    RestaurantWhatsAppSettingsModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool connected() const;
    QString statusBadge() const;
    QString cardSubtitle() const;
    QString cardBadge() const;
    QString testLabel() const;
    QString accountLine() const;
    QString deviceLine() const;
    // "regenerating", "fetching", "empty", "picture" or "code".
    QString qrState() const;
    QString qrCode() const;
    // A data address of the pairing picture (PNG), for "picture".
    QString qrPicture() const;
    bool restarting() const;
    bool loggingOut() const;
    bool sending() const;
    QString fallbackLink() const { return m_fallbackLink; }

    void setFields(const QString &phone, const QString &message);

    // The first frame: the test message names the restaurant, and the first status read starts.
    Q_INVOKABLE void start();
    // "Refresh Connection" and "Generate QR".
    Q_INVOKABLE void refresh();
    // "Disconnect" of the confirmation.
    Q_INVOKABLE void disconnectAccount();
    // "Send Test Message Now": the checks, then the send; a failure offers click-to-chat.
    Q_INVOKABLE void submitTest();
    QCoro::Task<bool> sendTest();
    // "Open WhatsApp" of the offer: opens the link when the system can.
    Q_INVOKABLE void openFallback();

Q_SIGNALS:
    void stateChanged();
    void formChanged();
    void fallbackOffered();
    // The offer no longer holds: the account is linked, or a test message went through.
    void fallbackWithdrawn();

private:
    void withdrawFallback();

    SessionDomain &m_session;
    AdminDomain &m_admin;
    QString m_phone;
    QString m_message;
    QString m_fallbackLink;
};
