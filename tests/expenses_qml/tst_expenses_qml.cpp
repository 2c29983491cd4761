// Qt Quick tests of the expenses and expense categories screens against a scripted server (the
// Rig's): the tests script its answers and read what was sent.
#include "QuickRig.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlEngine>
#include "QuickTestMain.h"

namespace expenses_qml {

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        auto *rig = quenmora::test::QuickRig::instance();
        rig->doubles();
        rig->server();
        quenmora::DependencyContainer::put(new RestaurantController(nullptr));
        RestaurantSnackbarQueue::instance()->setDurations(10, 60000);
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
    void cleanupTestCase() { quenmora::DependencyContainer::reset(); }
};

}  // namespace expenses_qml

QUENMORA_QUICK_TEST(tst_expenses_qml, expenses_qml::Setup)
#include "tst_expenses_qml.moc"
