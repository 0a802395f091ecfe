#pragma once

// The Qt layer's test objects are grouped into a few programs, each linked once (one per harness:
// tests/qt/CMakeLists.txt); one run of a program runs one object, named by its first argument,
// so that every object keeps its own process and its own CTest entry.
//
// MATGO_QT_TEST(name, Object) stands where QTEST_MAIN(Object) would, and does what it does: it
// defines the entry that the program's main (qt_test_main.cpp.in) calls for `name`, the test
// file's name without "_test".
#include <QApplication>
#include <QtTest>

#define MATGO_QT_TEST(name, Object)                   \
    int matgoQtTest_##name(int argc, char** argv) {   \
        QApplication application(argc, argv);         \
        application.setAttribute(Qt::AA_Use96Dpi);    \
        Object testObject;                            \
        QTEST_SET_MAIN_SOURCE_PATH                    \
        return QTest::qExec(&testObject, argc, argv); \
    }
