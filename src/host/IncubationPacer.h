#pragma once
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtQml/QQmlIncubationController>

namespace quenmora::host {

// Builds what is created asynchronously (a screen's Loader) in short slices, one after another
// whenever the event loop has nothing else to do, so that the window draws and takes input
// between two slices and a large screen is whole soon. The window's own controller builds for a
// third of a frame once per frame while anything animates: a screen then took as many frames as
// it has slices.
class IncubationPacer final : public QObject, public QQmlIncubationController {
public:
    static constexpr int sliceMs = 8;

    explicit IncubationPacer(QObject *parent = nullptr);

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    QTimer m_next;
};

}  // namespace quenmora::host
