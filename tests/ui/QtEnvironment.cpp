#include "tests/ui/QtEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// One QApplication for the whole test program, on the offscreen platform unless told otherwise.
class CQtEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }

private:
    int argc = 1;
    char name[8] = "test_ui";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new CQtEnvironment);

} // namespace
