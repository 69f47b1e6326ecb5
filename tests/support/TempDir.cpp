/*
 * Creates a uniquely named folder, removes it with its contents on destruction, and reads and
 * writes whole files as raw bytes.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace zelta {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zelta-XXXXXX").string();
    // mkdtemp replaces the X's in this buffer, so pattern names the real folder only after the
    // call succeeds.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempDir::~TempDir()
{
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace zelta
