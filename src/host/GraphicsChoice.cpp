/*
 * Collects what is known about the display and the environment in one struct, applies a rule
 * without side effects to it, and sets Qt Quick's graphics API only when the rule asks for
 * software drawing. The X server is questioned only on the xcb platform with no backend set;
 * otherwise direct rendering is taken as given.
 */
#include "GraphicsChoice.h"

#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QtQuick/QQuickWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace quenmora::host {

namespace {

// Whether the X server offers DRI2 or DRI3: both questions go out before either answer is read.
bool xServerRendersDirectly()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // With no connection there is nobody to ask, and true leaves Qt's own choice of renderer in
    // place.
    if (!connection)
        return true;
    const char *names[] = {"DRI3", "DRI2"};
    xcb_query_extension_cookie_t cookies[2];
    for (int i = 0; i < 2; ++i)
        cookies[i] = xcb_query_extension(connection, uint16_t(std::strlen(names[i])), names[i]);
    bool present = false;
    for (auto cookie : cookies) {
        // Both replies are fetched even when the first already says yes, since an unread reply
        // would stay queued in the connection. A failed query gives null, which free() accepts.
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
        present = present || (reply && reply->present);
        std::free(reply);
    }
    return present;
}

}  // namespace

bool wantsSoftwareRenderer(const GraphicsFacts &facts)
{
    if (facts.backendChosen || facts.platform != QLatin1String("xcb"))
        return false;
    return facts.softwareGlForced || !facts.directRendering;
}

void chooseGraphics()
{
    GraphicsFacts facts;
    facts.platform = QGuiApplication::platformName();
    facts.backendChosen = qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND");
    facts.softwareGlForced = qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0;
    facts.directRendering = facts.backendChosen || facts.platform != QLatin1String("xcb") || xServerRendersDirectly();
    if (wantsSoftwareRenderer(facts))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace quenmora::host
