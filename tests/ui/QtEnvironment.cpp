#include "tests/ui/QtEnvironment.h"

#include "tests/ui/ModalGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace zelta {

namespace {

// One QApplication for the whole test program, on the offscreen platform unless told otherwise.
class QtEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        m_guard = new ModalGuard;
        m_app->installEventFilter(m_guard);
        testing::UnitTest::GetInstance()->listeners().Append(m_guard);
    }
    void TearDown() override
    {
        m_app->removeEventFilter(m_guard);
        delete testing::UnitTest::GetInstance()->listeners().Release(m_guard);
        m_app.reset();
    }

private:
    int m_argc = 1;
    char m_name[8] = "test_ui";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
    // Owned by the test listeners while the tests run.
    ModalGuard* m_guard = nullptr;
};

testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

} // namespace zelta
