#pragma once
#include "HostServices.h"

#include <QtQuick/QQuickView>

namespace quenmora::host {

// The main window: the QML engine's view as the whole content. The platform services
// are registered before App's entry screen is loaded.
class MainWindow : public QQuickView {
    Q_OBJECT
public:
    explicit MainWindow(const HostOptions &options = {}, QWindow *parent = nullptr);
};

}  // namespace quenmora::host
