/*
 * Serves the two dialogs that change the cart beside its line list, one for a line's note and one
 * for the guest count, both writing straight to the shared CartDomain. The note dialog needs its
 * cart index set first, since that captures the line's key; reading and saving then find the line
 * by this key and not by position alone.
 */
#include "restaurant/views/pos/PosCartDialogModels.h"

#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/common/ViewDomains.h"
#include "restaurant/views/pos/PosRules.h"

// ---- Note --------------------------------------------------------------------------------------

PosNoteDialogModel::PosNoteDialogModel(QObject *parent) : PosNoteDialogModel(quenmora::views::appDomains(), parent) {}

PosNoteDialogModel::PosNoteDialogModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_cart(domains.cart)
{
}

void PosNoteDialogModel::setCartIndex(int index)
{
    const auto &lines = m_cart.cartItems();
    m_cartIndex = index;
    // An index outside the cart leaves the key empty; lineIndex() then gives -1, so the note reads
    // as empty and save() refuses.
    m_lineKey = index >= 0 && index < lines.size() ? lines.at(index).cartKey() : QString();
    Q_EMIT cartIndexChanged();
}

QString PosNoteDialogModel::initialNote() const
{
    const int at = lineIndex();
    return at >= 0 ? m_cart.cartItems().at(at).note.value_or(QString()) : QString();
}

int PosNoteDialogModel::lineIndex() const
{
    if (m_lineKey.isEmpty())
        return -1;
    // The old position is tried first, which also keeps to the opened line if two lines share a
    // key.
    const auto &lines = m_cart.cartItems();
    if (m_cartIndex >= 0 && m_cartIndex < lines.size() && lines.at(m_cartIndex).cartKey() == m_lineKey)
        return m_cartIndex;
    // The cart changed while the dialog was open: the same line, wherever it is now.
    return int(lines.indexWhere([this](const RestaurantCartItem &l) { return l.cartKey() == m_lineKey; }));
}

bool PosNoteDialogModel::save(const QString &text)
{
    const int at = lineIndex();
    if (at < 0) {
        RestaurantSnackbar::warning(goneText);
        return false;
    }
    m_cart.updateCartItemNoteAt(at, text.trimmed());
    RestaurantSnackbar::success(QStringLiteral("Note saved!"));
    return true;
}

// ---- Guests ------------------------------------------------------------------------------------

PosPaxDialogModel::PosPaxDialogModel(QObject *parent) : PosPaxDialogModel(quenmora::views::appDomains(), parent) {}

PosPaxDialogModel::PosPaxDialogModel(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_cart(domains.cart)
{
    // The count can change outside the dialog too, for instance through
    // PosCartModel::increasePax(), so the starting text follows the cart's signal.
    connect(&m_cart, &CartDomain::paxCountChanged, this, &PosPaxDialogModel::initialTextChanged);
}

QString PosPaxDialogModel::initialText() const { return QString::number(m_cart.paxCount()); }

void PosPaxDialogModel::save(const QString &text)
{
    m_cart.setPaxCount(PosRules::guestCount(text, m_cart.paxCount()));
}
