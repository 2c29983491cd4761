/*
 * Drives the customer dialog from opening to close: begin() fills the form from the cart's
 * customer, typing starts a delayed server search, and a picked or saved customer goes into the
 * cart before closeRequested is emitted. Searches and saves are detached coroutines that can
 * outlive the dialog, so each looks at a QPointer after its wait before touching members. A
 * generation counter, raised by begin(), end() and each search, decides whether an answer may
 * still be shown. begin() has to run at each opening, because it also restarts the submission that
 * lets one save through.
 */
#include "restaurant/views/pos/PosCustomerModel.h"

#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/core/PhoneText.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/pos/PosControllerAccess.h"

PosCustomerModel::PosCustomerModel(QObject *parent) : PosCustomerModel(quenmora::views::appDomains(), parent) {}

PosCustomerModel::PosCustomerModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_catalogue(domains.catalogue), m_cart(domains.cart), m_people(domains.people)
{
    // Single shot, and setSearchText restarts it at each change, so typing three letters within
    // the pause sends one search with the last text.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(searchPauseMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { DomainBase::startDetached(runSearch(), "searchCustomers"); });
    begin();
}

void PosCustomerModel::begin()
{
    m_submission.restart();
    Q_EMIT savingChanged();
    m_debounce.stop();
    ++m_searchGeneration;  // an answer still out belongs to an earlier opening
    m_searchText.clear();
    m_results.clear();
    // The raised generation makes an outstanding search return without touching this flag, so it
    // has to be lowered here.
    m_searching = false;
    m_codes = offeredCodes(m_catalogue.posPhoneCodes());
    // first() needs a non-empty list, which offeredCodes guarantees by its fallback.
    m_code = m_codes.first();
    const auto &customer = m_cart.selectedCustomer();
    m_hasSelected = bool(customer);
    // The order is name, phone, email, address, as the initial getters read it by index. Left
    // empty, the list makes each getter return an empty string.
    m_initial.clear();
    if (customer)
        m_initial = {customer->name, customer->phone, customer->email, customer->address};
    Q_EMIT formChanged();
    Q_EMIT searchChanged();
    Q_EMIT phoneCodeChanged();
}

void PosCustomerModel::end()
{
    m_debounce.stop();
    // Stopping the timer only holds back a search not yet sent; one already sent is dropped by its
    // outdated generation.
    ++m_searchGeneration;
    if (m_searching) {
        m_searching = false;
        Q_EMIT searchChanged();
    }
}

QStringList PosCustomerModel::offeredCodes(const QStringList &codes)
{
    QStringList out;
    for (const QString &code : codes) {
        // The first occurrence keeps its place: "+91", "", "+44", "+91" gives "+91", "+44".
        if (!code.isEmpty() && !out.contains(code))
            out.append(code);
    }
    if (out.isEmpty())
        out.append(QStringLiteral("+91"));
    return out;
}

QString PosCustomerModel::phoneLine(const PosCustomer &customer)
{
    return quenmora::phone::withDialCode(customer.phoneCode.value_or(QString()), customer.phone.value_or(QString()));
}

QVariantList PosCustomerModel::results() const
{
    QVariantList out;
    for (const PosCustomer &r : m_results)
        out.append(QVariantMap{{QStringLiteral("name"), r.name}, {QStringLiteral("phoneLine"), phoneLine(r)}});
    return out;
}

int PosCustomerModel::phoneCodeIndex() const
{
    // indexOf gives -1 for a code not in the list, which then shows the first entry.
    return std::max(0, int(m_codes.indexOf(m_code)));
}

void PosCustomerModel::setSearchText(const QString &text)
{
    m_searchText = text;
    m_debounce.start();
}

void PosCustomerModel::choosePhoneCode(const QString &code)
{
    if (!m_codes.contains(code) || code == m_code)
        return;
    m_code = code;
    Q_EMIT phoneCodeChanged();
}

QCoro::Task<> PosCustomerModel::runSearch()
{
    const QString text = m_searchText;
    // Taken before the check for blank text, so that clearing the field also invalidates an answer
    // still on its way.
    const quint64 generation = ++m_searchGeneration;
    if (text.trimmed().isEmpty()) {
        m_results.clear();
        m_searching = false;
        Q_EMIT searchChanged();
        co_return;
    }
    QPointer<PosCustomerModel> self(this);
    m_searching = true;
    Q_EMIT searchChanged();
    const std::optional<QList<PosCustomer>> found = co_await m_people.searchPosCustomersApi(text);
    // self is tested first, since m_searchGeneration can't be read once the model is gone.
    if (!self || generation != m_searchGeneration)
        co_return;  // closed, or a newer search owns the results
    // Without an answer the previous results stay listed; an answer with no matches empties them.
    if (found)
        m_results = *found;
    m_searching = false;
    Q_EMIT searchChanged();
}

void PosCustomerModel::chooseResult(int index)
{
    if (index < 0 || index >= m_results.size())
        return;
    const RestaurantCustomer customer = RestaurantCustomer::fromPosCustomer(m_results.at(index));
    m_cart.setCustomer(customer);
    Q_EMIT closeRequested();
    RestaurantSnackbar::success(QStringLiteral("Customer set: ") + customer.name);
}

void PosCustomerModel::save(const QString &name, const QString &phone, const QString &email, const QString &address)
{
    DomainBase::startDetached(runSave(name, phone, email, address), "saveCustomer");
}

QCoro::Task<> PosCustomerModel::runSave(QString name, QString phone, QString email, QString address)
{
    if (name.trimmed().isEmpty()) {
        RestaurantSnackbar::error(QStringLiteral("Please enter customer name"));
        co_return;
    }
    // The customer already attached, unchanged: nothing to create.
    if (const auto &selected = m_cart.selectedCustomer(); selected && selected->name == name.trimmed()
                                                      && selected->phone == phone.trimmed()
                                                      && selected->email == email.trimmed()
                                                      && selected->address == address.trimmed()) {
        Q_EMIT closeRequested();
        co_return;
    }
    QPointer<PosCustomerModel> self(this);
    // The cart is guarded apart from the dialog: a customer saved after the dialog is gone is
    // still attached while the cart exists.
    QPointer<CartDomain> cart(&m_cart);
    // One customer per opening of the form: not while it is saved, nor once it was.
    if (!m_submission.begin())
        co_return;
    Q_EMIT savingChanged();
    // The arguments are the coroutine's own copies, since its parameters are taken by value; the
    // caller's strings may be gone by the time it resumes.
    const PeopleDomain::PosCustomerSaved saved = co_await m_people.savePosCustomerApi(name, phone, m_code, email, address);
    if (saved.customer) {
        if (cart)
            cart->setCustomer(*saved.customer);
        if (self)
            Q_EMIT closeRequested();
        RestaurantSnackbar::success(QStringLiteral("Customer set: ") + saved.customer->name);
    } else if (!saved.error.isEmpty()) {
        RestaurantSnackbar::error(saved.error);
    }
    if (!self)
        co_return;
    // Success keeps this opening's submission closed until begin() restarts it, while a failure
    // lets the cashier try again.
    m_submission.end(saved.customer.has_value());
    Q_EMIT savingChanged();
}

void PosCustomerModel::resetToWalkIn()
{
    m_cart.clearCustomer();
    Q_EMIT closeRequested();
    RestaurantSnackbar::info(QStringLiteral("Customer details reset to Walk-in Guest"));
}
