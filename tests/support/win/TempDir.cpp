/*
 * Makes a folder under the system's temporary path from a name built to be unique, removes it on
 * destruction, and reads and writes whole files as bytes.
 */
#include "tests/support/TempDir.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zelta {

TempDir::TempDir()
{
    // Shared by the instances of a process, so two folders made within the same tick still differ
    // in the last part, as in zelta-812-5000-0 and zelta-812-5000-1.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = "zelta-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                 std::to_string(::GetTickCount()) + "-" + std::to_string(counter++);
        std::error_code error;
        // Returns false for a folder that already exists, so a leftover one is not adopted; the
        // next attempt carries a new counter value.
        if (std::filesystem::create_directory(base / name, error)) {
            m_path = (base / name).string();
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string readBytes(const std::string& path)
{
    // Without binary mode Windows would turn \r\n into \n while reading.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace zelta
