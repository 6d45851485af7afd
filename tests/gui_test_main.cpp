#include <QApplication>
#include <gtest/gtest.h>

#include "app/text_table.h"

// Widget tests need one application object for the whole run; they run offscreen.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Windows read their texts by number; with the built-in table loaded a
    // test comparing a message with its text compares real words.
    Load_Default_Texts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
