#pragma once
// How the window is drawn. Where the display offers no direct rendering (an X server without
// DRI, as under Xvfb, a virtual machine without 3D or a remote display), OpenGL would be the
// processor imitating a graphics card, compiling every new kind of drawing on first use; Qt
// Quick's own software renderer draws the same screens without that. QT_QUICK_BACKEND or
// QSG_RHI_BACKEND in the environment still decide.
#include <QtCore/QString>

namespace quenmora::host {

struct GraphicsFacts {
    QString platform;        // the Qt platform plugin's name
    bool directRendering;    // the display offers DRI2 or DRI3
    bool softwareGlForced;   // LIBGL_ALWAYS_SOFTWARE is on
    bool backendChosen;      // QT_QUICK_BACKEND or QSG_RHI_BACKEND is set
};

// Whether those facts call for the software renderer.
bool wantsSoftwareRenderer(const GraphicsFacts &facts);

// Reads the facts of this process's display and picks the renderer; call after the application
// object is made and before the first window.
void chooseGraphics();

}  // namespace quenmora::host
