#pragma once

#include "cli/ZeltaCtl.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace zelta {

// Runs zeltactl in the test's process on a protocol in a folder of the test's own, keeping what
// it said on each stream.
class CtlFixture : public testing::Test
{
protected:
    int run(const std::vector<std::string>& args)
    {
        m_out.str("");
        m_err.str("");
        ZeltaCtl ctl(m_out, m_err);
        return ctl.run(args);
    }

    TempDir m_dir;
    std::string m_path = m_dir.file("proto.zlg");
    std::ostringstream m_out;
    std::ostringstream m_err;
};

} // namespace zelta
