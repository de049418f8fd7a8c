#pragma once
// One application for all cases of a test program, on Qt's offscreen
// platform, ended before the program exits: Qt's own globals are gone by the
// time static objects are destroyed.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

namespace frontend::testing {

class OffscreenApplication : public ::testing::Environment {
public:
    void SetUp() override {
        // Set here as well as by the test runner: a widget test must never need a display.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "frontend_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

}  // namespace frontend::testing
