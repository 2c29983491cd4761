#pragma once
#include "pch.h"
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
