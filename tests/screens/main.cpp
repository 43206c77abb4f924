/*
 * Starts the screen tests; Qt's platform must be chosen before QApplication exists, and resources
 * and translations loaded before tests run.
 */
#include "toolkit/Resources.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // screens are tested without a display
    QApplication app(argc, argv);
    brindlet::toolkit::setResourceFolder(BRINDLET_SEED_DIR);
    brindlet::toolkit::loadTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
