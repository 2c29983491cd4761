#pragma once
#include "HostServices.h"

#include <QtCore/QPointer>
#include <QtQuick/QQuickView>

namespace quenmora::host {

// The main window: the QML engine's view as the whole content. The platform services
// are registered before App's entry screen is loaded: in the constructor, or, with
// `showBeforeLoading`, once the shown window has drawn its first frame.
class MainWindow : public QQuickView {
    Q_OBJECT
public:
    explicit MainWindow(const HostOptions &options = {}, QWindow *parent = nullptr);

    // The latest an entry screen waiting for the first frame is read all the same (a window
    // never shown, or shown without frames).
    static constexpr int loadAtLatestMs = 1000;

private:
    // Reads App's entry screen, once.
    void loadEntryScreen();
    void loadAfterFirstFrame();
    void warmUp();

    QPointer<QQuickItem> m_warmUp;
    QMetaObject::Connection m_waitForFrame;
    bool m_loaded = false;
};

}  // namespace quenmora::host
