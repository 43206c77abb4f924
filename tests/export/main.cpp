#include <QCoreApplication>
#include <gtest/gtest.h>

// The network tests run their requests and the test's own server on one event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
