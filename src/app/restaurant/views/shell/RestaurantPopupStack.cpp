#include "restaurant/views/shell/RestaurantPopupStack.h"

#include <QtQuick/QQuickItem>
#include <QtCore/QCoreApplication>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QStyleHints>
#include <QtGui/QTouchEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {

// Popup.CloseOnEscape of the popups' close policy.
constexpr int closeOnEscape = 0x10;

// What registered itself, for every window of the program (all on the user-interface thread).
struct Registry {
    QList<QPointer<QObject>> members;
    QList<RestaurantPopupStack *> stacks;  // those installed
};
Registry &registry()
{
    static Registry r;
    return r;
}

// An object whose QML context is gone: it belongs to a row being taken down (a list's row whose
// objects wait for their deletion). Nothing of it is read.
bool going(const QObject *o)
{
    const QQmlContext *context = qmlContext(o);
    return context && !context->isValid();
}

// The popup a member stands for: itself, or a combo box's list once the box has made it (its
// `popup` would make it, in a context that may be gone). None when it goes.
QObject *popupOf(QObject *member)
{
    if (!member || going(member))
        return nullptr;
    if (member->inherits("QQuickPopup"))
        return member;
    for (QObject *child : member->children()) {
        if (child->inherits("QQuickPopup"))
            return going(child) ? nullptr : child;
    }
    return nullptr;
}

// A popup that is closing: shown while its exit transition runs.
bool closing(const QObject *popup)
{
    const auto *exit = popup->property("exit").value<QObject *>();
    return exit && exit != popup->property("enter").value<QObject *>() && exit->property("running").toBool()
           && popup->property("visible").toBool();
}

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

// The registered popups of the window that are closing and shown at a point of its scene.
bool closingAt(const QQuickWindow *window, QPointF at)
{
    for (const QPointer<QObject> &member : std::as_const(registry().members)) {
        QObject *popup = popupOf(member);
        if (!popup || !closing(popup))
            continue;
        const QQuickItem *shown = popupItemOf(popup);
        if (shown && shown->window() == window && shown->mapRectToScene(shown->boundingRect()).contains(at))
            return true;
    }
    return false;
}

}  // namespace

RestaurantPopupStack::RestaurantPopupStack(QObject *parent) : QObject(parent) {}

RestaurantPopupStack::~RestaurantPopupStack() { registry().stacks.removeAll(this); }

void RestaurantPopupStack::addMember(QObject *popupOrComboBox)
{
    if (popupOrComboBox && !registry().members.contains(popupOrComboBox))
        registry().members.append(popupOrComboBox);
}

void RestaurantPopupStack::removeMember(QObject *popupOrComboBox)
{
    registry().members.removeIf([popupOrComboBox](const QPointer<QObject> &m) { return !m || m == popupOrComboBox; });
}

QList<QObject *> RestaurantPopupStack::openPopups(const QQuickItem *item)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window)
        return {};
    QList<Stacked> open;
    for (const QPointer<QObject> &member : std::as_const(registry().members)) {
        QObject *o = popupOf(member);
        if (!o || !o->property("visible").toBool())
            continue;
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
    std::stable_sort(open.begin(), open.end(), [](const Stacked &a, const Stacked &b) {
        return a.z != b.z ? a.z > b.z : a.order > b.order;
    });
    QList<QObject *> out;
    for (const Stacked &s : open) {
        if (!out.contains(s.popup))
            out.append(s.popup);
    }
    return out;
}

void RestaurantPopupStack::install()
{
    if (m_installed || !QCoreApplication::instance())
        return;
    m_installed = true;
    registry().stacks.append(this);
    QCoreApplication::instance()->installEventFilter(this);
}

bool RestaurantPopupStack::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return pressFilter(watched, event);
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return escapeFilter(watched, event);
    default:
        return false;
    }
}

bool RestaurantPopupStack::pressFilter(QObject *watched, QEvent *event)
{
    // A window's presses, before it hands them to its items.
    if (!qobject_cast<QQuickWindow *>(watched))
        return false;
    auto *pointer = static_cast<QPointerEvent *>(event);
    switch (event->type()) {
    case QEvent::TouchBegin: {
        // A window's touch points are in its own coordinates (its scene's) as it receives them.
        const bool taken = pointer->pointCount() == 0
                           || takePress(watched, pointer->point(0).position(), pointer->timestamp(), true);
        m_dropping = !taken;
        if (!taken)
            event->accept();  // handled here: no mouse press is made of it
        return !taken;
    }
    case QEvent::TouchUpdate:
        return m_dropping;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const bool dropped = m_dropping;
        m_dropping = false;
        m_pressOpen = false;
        return dropped;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        // The mouse press made of a touch press is that press, already seen.
        if (mouse->source() != Qt::MouseEventNotSynthesized && m_lastWasTouch && mouse->timestamp() == m_lastPressTime)
            return m_dropping;
        const bool taken = takePress(watched, mouse->scenePosition(), mouse->timestamp(), false);
        m_dropping = !taken;
        return !taken;
    }
    default: {
        // A release or double click: not taken after a press that was not.
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        const bool dropped = m_dropping;
        if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton) {
            m_dropping = false;
            m_pressOpen = false;
        }
        return dropped;
    }
    }
}

bool RestaurantPopupStack::takePress(QObject *window, QPointF at, quint64 time, bool touch)
{
    const auto *quickWindow = static_cast<QQuickWindow *>(window);
    const QList<QObject *> open = openPopups(quickWindow->contentItem());
    QObject *top = open.value(0);
    const QStyleHints *hints = QGuiApplication::styleHints();
    const QPointF moved = at - m_lastPressAt;
    const int distance = touch ? hints->touchDoubleTapDistance() : hints->mouseDoubleClickDistance();
    const bool inTime = m_burstWindow == window && time >= m_lastPressTime
                        && time - m_lastPressTime <= quint64(hints->mouseDoubleClickInterval());
    const bool near = std::hypot(moved.x(), moved.y()) <= distance;
    m_lastPressTime = time;
    m_lastPressAt = at;
    m_lastWasTouch = touch;
    if (!inTime) {
        m_burstWindow = window;
        m_burstButtons.clear();
    }
    if (!inTime || !near) {
        m_burstTop = top;
        m_burstHadTop = top != nullptr;
    } else {
        // The popup of the burst's first press closed (a pointer to it turns null), or another opened.
        const bool changed = m_burstHadTop ? m_burstTop.isNull() || top != m_burstTop.data() : top != nullptr;
        if (changed)
            return false;
    }
    // A popup going away under the press (its exit transition runs): its buttons did their work
    // when it was told to close.
    if (closingAt(quickWindow, at))
        return false;
    // A button that writes, pressed within the double-click time before, where it was then.
    for (PressedButton &button : m_burstButtons) {
        if (button.place.contains(at) && time >= button.lastPress
            && time - button.lastPress <= quint64(hints->mouseDoubleClickInterval())) {
            button.lastPress = time;
            return false;
        }
    }
    m_pressOpen = true;
    return true;
}

void RestaurantPopupStack::writingButtonPressed(QQuickItem *button)
{
    for (RestaurantPopupStack *stack : std::as_const(registry().stacks))
        stack->buttonPressed(button);
}

void RestaurantPopupStack::buttonPressed(QQuickItem *button)
{
    if (!m_pressOpen || !button->window() || button->window() != m_burstWindow)
        return;
    m_burstButtons.append({button->mapRectToScene(QRectF(0, 0, button->width(), button->height())), m_lastPressTime});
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

// ---- Registration ------------------------------------------------------------------------------

RestaurantPopupMember::RestaurantPopupMember(QObject *attachee) : QObject(attachee), m_attachee(attachee)
{
    // It leaves the stack when its QML context goes (Component.onDestruction), before its objects
    // wait for their deletion.
    if (QObject *component = qmlAttachedPropertiesObject<QQmlComponent>(attachee))
        connect(component, SIGNAL(destruction()), this, SLOT(leave()));
}

RestaurantPopupMember::~RestaurantPopupMember()
{
    if (m_member)
        RestaurantPopupStack::removeMember(m_attachee);
}

void RestaurantPopupMember::leave()
{
    m_gone = true;
    RestaurantPopupStack::removeMember(m_attachee);
}

void RestaurantPopupMember::setMember(bool on)
{
    if (on == m_member)
        return;
    m_member = on;
    if (on && !m_gone)
        RestaurantPopupStack::addMember(m_attachee);
    else
        RestaurantPopupStack::removeMember(m_attachee);
    Q_EMIT memberChanged();
}

RestaurantPopupMember *RestaurantPopupMembership::qmlAttachedProperties(QObject *object)
{
    return new RestaurantPopupMember(object);
}

RestaurantOneTapButton::RestaurantOneTapButton(QObject *attachee)
    : QObject(attachee), m_button(qobject_cast<QQuickItem *>(attachee))
{
}

void RestaurantOneTapButton::setWrites(bool on)
{
    if (on == m_writes)
        return;
    m_writes = on;
    // The button's (or mouse area's) `pressed` tells when it took a press.
    if (on && !m_connected && m_button) {
        const QMetaObject *meta = m_button->metaObject();
        const int pressed = meta->indexOfProperty("pressed");
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("pressedChanged()"));
        if (pressed >= 0 && meta->property(pressed).hasNotifySignal())
            m_connected = bool(connect(m_button, meta->property(pressed).notifySignal(), this, slot));
    }
    Q_EMIT writesChanged();
}

void RestaurantOneTapButton::pressedChanged()
{
    if (m_writes && m_button->property("pressed").toBool())
        RestaurantPopupStack::writingButtonPressed(m_button);
}

RestaurantOneTapButton *RestaurantOneTap::qmlAttachedProperties(QObject *object)
{
    return new RestaurantOneTapButton(object);
}
