#pragma once
#include "pch.h"
// The test library, which nearly every test file includes. Its header reads QT_TESTCASE_BUILDDIR
// (different in each test folder, so not defined here) only for QFINDTESTDATA and QTEST_MAIN,
// which the tests do not use: the shared main (TestMain.h) runs the test classes.
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
