#pragma once
// The view model of the POS screen and its ribbon: the order-type and table lines, the drafts
// chip, the narrow layout's switch bar and the loads the screen starts when it opens.
#include <QtCore/QObject>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class CartDomain;
class OrdersDomain;
class PeopleDomain;

class PosScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool showOrderTypeModal READ showOrderTypeModal NOTIFY changed)
    Q_PROPERTY(QString orderTypeLine READ orderTypeLine NOTIFY changed)
    Q_PROPERTY(QString orderTypeIcon READ orderTypeIcon NOTIFY changed)
    Q_PROPERTY(QString tableLine READ tableLine NOTIFY changed)
    Q_PROPERTY(bool showsDraftsChip READ showsDraftsChip NOTIFY changed)
    Q_PROPERTY(QString draftsChipText READ draftsChipText NOTIFY changed)
    Q_PROPERTY(QString menuButtonText READ menuButtonText NOTIFY changed)
    Q_PROPERTY(QString cartButtonText READ cartButtonText NOTIFY changed)
    // The narrow layout's panel: 0 the menu, 1 the cart. A new screen starts at 0.
    Q_PROPERTY(int compactTab READ compactTab NOTIFY compactTabChanged)

public:
    explicit PosScreenModel(QObject *parent = nullptr);
    PosScreenModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool showOrderTypeModal() const;
    // "Order Type: Dine In", "Order Type: Delivery (<platform>)", "Order Type: Pickup / Takeaway".
    QString orderTypeLine() const;
    QString orderTypeIcon() const;
    // "Assigned Table: <code> (<area>)" for a dine-in order with a table, else empty.
    QString tableLine() const;
    bool showsDraftsChip() const;
    QString draftsChipText() const;
    QString menuButtonText() const;
    QString cartButtonText() const;
    int compactTab() const { return m_compactTab; }

    // The loads of a newly shown screen: the POS data and the drafts; the next order number
    // too while none is known.
    Q_INVOKABLE void start();
    // Made by a screen: its loads start as the screen begins to be made, so that the server
    // writes the catalogue while the rest of the screen is built.
    void classBegin() override { start(); }
    void componentComplete() override {}
    Q_INVOKABLE void openOrderTypeChooser();
    Q_INVOKABLE void closeOrderTypeChooser();
    // The drafts chip: the drafts side sheet opens on draftsRequested.
    Q_INVOKABLE void openDrafts();
    Q_INVOKABLE void showMenuPanel() { setCompactTab(0); }
    Q_INVOKABLE void showCartPanel() { setCompactTab(1); }

Q_SIGNALS:
    void changed();
    void compactTabChanged();
    void draftsRequested();

private:
    void setCompactTab(int tab);

    CatalogueDomain &m_catalogue;
    CartDomain &m_cart;
    OrdersDomain &m_orders;
    PeopleDomain &m_people;
    int m_compactTab = 0;
    mutable int m_menuCount = -1;  // cached count of the filtered dishes
};
