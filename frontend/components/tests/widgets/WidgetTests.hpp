// Each widget test class is its own program run by CTest.
#pragma once

#include <QApplication>
#include <QTest>

#include "QtMessages.hpp"

#define QUVEX_WIDGET_TEST(Class)                                                              \
    int main(int argc, char** argv) {                                                         \
        QApplication app(argc, argv);                                                         \
        quvex::InstallFontSubstitutes();                                                       \
        quvex::Class test;                                                                    \
        return QTest::qExec(&test, argc, argv);                                               \
    }
