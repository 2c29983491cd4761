// Qt Quick tests of the start-up, shell and sign-in screens. The platform doubles stand in for
// the host's services; banners are recorded.
#include "PlatformDoubles.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        m_doubles = new quenmora::test::PlatformDoubles(this);
        RestaurantSnackbarQueue::instance()->setDurations(10, 60000);
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }

private:
    quenmora::test::PlatformDoubles *m_doubles = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_shell_qml, Setup)
#include "tst_shell_qml.moc"
