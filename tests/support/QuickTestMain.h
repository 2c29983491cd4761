#pragma once
// The Qt Quick test folders share one executable, quenmora_quick_tests. Each folder's setup
// source registers its setup class under the folder's test name and ends with
//
//   QUENMORA_QUICK_TEST(tst_orders_qml, orders_qml::Setup)
//   #include "tst_orders_qml.moc"
//
// `quenmora_quick_tests tst_orders_qml -input <folder> [Qt Quick test options]` runs that folder's
// QML files with that setup object (its slots applicationAvailable, qmlEngineAvailable,
// cleanupTestCase... are called as the Qt Quick test runner documents).
#include <QtCore/QObject>

namespace quenmora::test {

bool registerQuickSetup(const char *name, QObject *(*make)());

}  // namespace quenmora::test

#define QUENMORA_QUICK_TEST(name, SetupClass)                                                            \
    [[maybe_unused]] static const bool quenmoraQuickSetup_##name =                                       \
        quenmora::test::registerQuickSetup(#name, []() -> QObject * { return new SetupClass; });
