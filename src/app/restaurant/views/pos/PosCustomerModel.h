#pragma once
// The view model of the POS customer dialog: the debounced search over the server's customers,
// picking a result, saving a new customer and the reset to the walk-in guest.
#include "restaurant/controllers/common/WriteGate.h"
#include "restaurant/core/Json.h"
#include "restaurant/models/PosReferenceRecords.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/views/common/ViewDomains.h"

class CatalogueDomain;
class CartDomain;
class PeopleDomain;

class PosCustomerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY searchChanged)
    // Rows {name, phoneLine}; phoneLine is empty for a result without a phone.
    Q_PROPERTY(QVariantList results READ results NOTIFY searchChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY savingChanged)
    Q_PROPERTY(QStringList phoneCodes READ phoneCodes NOTIFY formChanged)
    Q_PROPERTY(int phoneCodeIndex READ phoneCodeIndex NOTIFY phoneCodeChanged)
    Q_PROPERTY(bool hasSelectedCustomer READ hasSelectedCustomer NOTIFY formChanged)
    // The form as it opens: the selected customer's details, else empty.
    Q_PROPERTY(QString initialName READ initialName NOTIFY formChanged)
    Q_PROPERTY(QString initialPhone READ initialPhone NOTIFY formChanged)
    Q_PROPERTY(QString initialEmail READ initialEmail NOTIFY formChanged)
    Q_PROPERTY(QString initialAddress READ initialAddress NOTIFY formChanged)

public:
    explicit PosCustomerModel(QObject *parent = nullptr);
    PosCustomerModel(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    static constexpr int searchPauseMs = 500;
    // The dialling codes without repeats, in order; "+91" when none.
    static QStringList offeredCodes(const QStringList &codes);
    // The second line of a result: "<code> <phone>", empty without a phone.
    static QString phoneLine(const PosCustomer &customer);

    bool isSearching() const { return m_searching; }
    QVariantList results() const;
    bool isSaving() const { return m_submission.busy(); }
    QStringList phoneCodes() const { return m_codes; }
    int phoneCodeIndex() const;
    bool hasSelectedCustomer() const { return m_hasSelected; }
    QString initialName() const { return m_initial.value(0); }
    QString initialPhone() const { return m_initial.value(1); }
    QString initialEmail() const { return m_initial.value(2); }
    QString initialAddress() const { return m_initial.value(3); }
    // The pending search (tests look at it rather than wait).
    QTimer *searchTimer() { return &m_debounce; }

    // A new opening: the form from the selected customer, no search, the first known code.
    Q_INVOKABLE void begin();
    // The dialog closed: a search still waiting is not sent, and an answer still out is dropped.
    Q_INVOKABLE void end();
    // Every change of the search text: one search 500 ms after the last change.
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE void choosePhoneCode(const QString &code);
    Q_INVOKABLE void chooseResult(int index);
    Q_INVOKABLE void save(const QString &name, const QString &phone, const QString &email, const QString &address);
    Q_INVOKABLE void resetToWalkIn();
    QCoro::Task<> runSearch();
    QCoro::Task<> runSave(QString name, QString phone, QString email, QString address);

Q_SIGNALS:
    void searchChanged();
    void savingChanged();
    void phoneCodeChanged();
    void closeRequested();
    void formChanged();

private:
    CatalogueDomain &m_catalogue;
    CartDomain &m_cart;
    PeopleDomain &m_people;
    QTimer m_debounce;
    QString m_searchText;
    quint64 m_searchGeneration = 0;  // a search answer older than the newest search is dropped
    bool m_searching = false;
    QList<PosCustomer> m_results;
    quenmora::controller::FormSubmission m_submission;
    QStringList m_codes;
    QString m_code;
    bool m_hasSelected = false;
    QStringList m_initial;
};
