#pragma once
// The view model of the order-type chooser: its two steps, the three order-type cards, the
// delivery platform cards (the server's, else four fixed ones) and what each control writes.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

#include "restaurant/views/common/ViewDomains.h"

class SessionDomain;
class CatalogueDomain;
class CartDomain;
class PosDeliveryPlatform;

class PosOrderTypeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool platformStep READ platformStep NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString stepBadge READ stepBadge NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool rememberAsDefault READ rememberAsDefault WRITE setRememberAsDefault NOTIFY changed)
    // Cards {type, tag, icon, title, description, highlighted, active, actionText}.
    Q_PROPERTY(QVariantList typeCards READ typeCards NOTIFY changed)
    // Cards {name, color, icon, badge, subtitle, logo}.
    Q_PROPERTY(QVariantList platformCards READ platformCards NOTIFY changed)

public:
    explicit PosOrderTypeModel(QObject *parent = nullptr);
    PosOrderTypeModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    static QColor colorForPlatform(const QString &name);
    static QString iconForPlatform(const QString &name);
    static QString badgeForPlatform(const QString &name);
    static QString subtitleFor(const PosDeliveryPlatform &platform);

    bool platformStep() const { return m_platformStep; }
    QString title() const;
    QString stepBadge() const;
    QString subtitle() const;
    bool rememberAsDefault() const { return m_remember; }
    void setRememberAsDefault(bool on);
    QVariantList typeCards() const;
    QVariantList platformCards() const;

    // A card of step 1 (an OrderType value).
    Q_INVOKABLE void chooseType(int type);
    Q_INVOKABLE void choosePlatform(int index);
    Q_INVOKABLE void back();
    Q_INVOKABLE void openDashboard();
    Q_INVOKABLE void openOrders();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();
    // The chooser is done (the screen removes it).
    void closed();
    // Dine In was chosen: the table dialog follows.
    void tableSelectionDue();

private:
    void finish();

    SessionDomain &m_session;
    CatalogueDomain &m_catalogue;
    CartDomain &m_cart;
    bool m_platformStep = false;
    OrderType m_selected;
    bool m_remember = false;
};
