#include "restaurant/views/shell/RestaurantPopupStack.h"

#include <QtQuick/QQuickItem>
#include <QtCore/QCoreApplication>
#include <QtCore/QSet>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QStyleHints>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {

// Popup.CloseOnEscape of the popups' close policy.
constexpr int closeOnEscape = 0x10;

// The item a popup shows itself in (its popup item): the parent of its content or background.
QQuickItem *popupItemOf(const QObject *popup)
{
    for (const char *name : {"contentItem", "background"}) {
        if (auto *part = popup->property(name).value<QQuickItem *>(); part && part->parentItem())
            return part->parentItem();
    }
    return nullptr;
}

struct Stacked {
    QObject *popup = nullptr;
    qreal z = 0;
    qsizetype order = -1;  // among the items of the layer it is shown in
};

}  // namespace

RestaurantPopupStack::RestaurantPopupStack(QObject *parent) : QObject(parent) {}

QList<QObject *> RestaurantPopupStack::openPopups(const QQuickItem *item)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window)
        return {};
    // Popups belong to the objects they were declared in: the window's, and its items' (an item
    // shown in the window need not belong to it).
    QList<QObject *> roots{window, window->contentItem()};
    for (QQuickItem *child : window->contentItem()->childItems())
        roots.append(child);
    QSet<QObject *> seen;
    QList<Stacked> open;
    for (const QObject *root : roots) {
        for (QObject *o : root->findChildren<QObject *>()) {
            if (seen.contains(o) || !o->inherits("QQuickPopup") || !o->property("visible").toBool())
                continue;
            seen.insert(o);
            // Tool tips, and notes that float above the screens taking no input (the banner,
            // the progress note), are not what Escape closes.
            if (o->inherits("QQuickToolTip")
                || (!o->property("modal").toBool() && !(o->property("closePolicy").toInt() & closeOnEscape)))
                continue;
            QQuickItem *shown = popupItemOf(o);
            if (!shown || shown->window() != window)
                continue;
            const QQuickItem *layer = shown->parentItem();
            open.append({o, o->property("z").toReal(), layer ? layer->childItems().indexOf(shown) : -1});
        }
    }
    std::stable_sort(open.begin(), open.end(), [](const Stacked &a, const Stacked &b) {
        return a.z != b.z ? a.z > b.z : a.order > b.order;
    });
    QList<QObject *> out;
    for (const Stacked &s : open)
        out.append(s.popup);
    return out;
}

void RestaurantPopupStack::install()
{
    if (m_installed || !QCoreApplication::instance())
        return;
    m_installed = true;
    QCoreApplication::instance()->installEventFilter(this);
}

bool RestaurantPopupStack::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return tapFilter(watched, event);
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return escapeFilter(watched, event);
    default:
        return false;
    }
}

bool RestaurantPopupStack::tapFilter(QObject *watched, QEvent *event)
{
    // A window's presses, before it hands them to its items.
    auto *window = qobject_cast<QQuickWindow *>(watched);
    if (!window)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() != QEvent::MouseButtonPress) {
        if (!m_dropping)
            return false;
        if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
            m_dropping = false;
        return true;
    }
    const QList<QObject *> open = openPopups(window->contentItem());
    QObject *top = open.value(0);
    const QPointF at = mouse->scenePosition();
    const quint64 time = mouse->timestamp();
    const QStyleHints *hints = QGuiApplication::styleHints();
    const QPointF moved = at - m_lastPressAt;
    const bool sameBurst = m_burstWindow == window && time >= m_lastPressTime
                           && time - m_lastPressTime <= quint64(hints->mouseDoubleClickInterval())
                           && std::hypot(moved.x(), moved.y()) <= hints->mouseDoubleClickDistance();
    m_lastPressTime = time;
    m_lastPressAt = at;
    if (!sameBurst) {
        m_burstWindow = window;
        m_burstTop = top;
        m_burstHadTop = top != nullptr;
        m_dropping = false;
        return false;
    }
    // The popup of the burst's first press closed (a pointer to it turns null), or another opened.
    const bool changed = m_burstHadTop ? m_burstTop.isNull() || top != m_burstTop.data() : top != nullptr;
    m_dropping = changed;
    return changed;
}

bool RestaurantPopupStack::escapeFilter(QObject *watched, QEvent *event)
{
    // Escape reaches the focus object first as a shortcut override (a focused popup takes it as
    // its shortcut), then as a key press sent to the window and on to its items.
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    QQuickItem *item = qobject_cast<QQuickItem *>(watched);
    if (auto *window = qobject_cast<QQuickWindow *>(watched))
        item = window->contentItem();
    if (!item || openPopups(item).isEmpty())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // No popup takes it as a shortcut: the key press comes, and is handled below.
        event->accept();
        return true;
    }
    if (!key->isAutoRepeat())
        closeTopmost(item);
    return true;
}

bool RestaurantPopupStack::closeTopmost(QQuickItem *item)
{
    const QList<QObject *> open = openPopups(item);
    if (open.isEmpty())
        return false;
    QObject *top = open.first();
    if (top->property("closePolicy").toInt() & closeOnEscape)
        QMetaObject::invokeMethod(top, "close");
    return true;
}
