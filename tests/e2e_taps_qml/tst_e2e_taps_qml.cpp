// The one-tap table against the stand-in backend: the app (Main.qml) with the platform doubles,
// signed in through the rig (StandIn), each writing button tapped as a hurried finger does, and
// the stand-in's requests and records read back. The case it uses is ../e2e_qml/E2eCase.qml.
#include "QuickRig.h"

#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QQmlEngine>
#include "QuickTestMain.h"

namespace e2e_taps_qml {

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        quenmora::test::QuickRig::instance()->doubles();
        // Banners leave quickly, so that none lies over the next control a test taps.
        RestaurantSnackbarQueue::instance()->setDurations(10, 400);
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

}  // namespace e2e_taps_qml

QUENMORA_QUICK_TEST(tst_e2e_taps_qml, e2e_taps_qml::Setup)
#include "tst_e2e_taps_qml.moc"
