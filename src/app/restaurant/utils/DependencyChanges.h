#pragma once
// Tells those who follow an instance registered in the dependency container that the registry
// changed (an instance was registered, replaced or removed, or the container reset), so that
// they find theirs again.
#include <QtCore/QObject>

namespace quenmora {

class DependencyChanges : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The container's: emits changed() after every registration, removal and reset.
    static DependencyChanges &instance();

Q_SIGNALS:
    void changed();
};

}  // namespace quenmora
