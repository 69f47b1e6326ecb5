#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zelta {

// The protocol check and the reports without a window. Runs one command line and returns the
// process exit code; everything it says goes to the two given streams.
class ZeltaCtl
{
public:
    enum ExitCode
    {
        Ok = 0,
        Problems = 1,
        Unreadable = 2,
        NotDone = 3,
        WriteFailed = 4,
        Usage = 64
    };

    ZeltaCtl(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    int run(const std::vector<std::string>& args);

    static const char* usageText();
    // Says what is wrong with the command line, then the usage; returns Usage.
    static int wrongUsage(std::ostream& err, const std::string& message);
    // "cannot read the file" with the file and the reason; running out of memory is said so.
    static std::string readFailure(const std::string& path, int error);

private:
    int runCommand(const std::vector<std::string>& args);
    int check(const std::vector<std::string>& args);
    int compact(const std::vector<std::string>& args);

    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace zelta
