#include "tests/ui/QtEnvironment.h"

#include "tests/ui/ModalGuard.h"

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
        guard = new CModalGuard;
        app->installEventFilter(guard);
        testing::UnitTest::GetInstance()->listeners().Append(guard);
    }
    void TearDown() override
    {
        app->removeEventFilter(guard);
        delete testing::UnitTest::GetInstance()->listeners().Release(guard);
        app.reset();
    }

private:
    int argc = 1;
    char name[8] = "test_ui";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    // Owned by the test listeners while the tests run.
    CModalGuard* guard = nullptr;
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new CQtEnvironment);

} // namespace
