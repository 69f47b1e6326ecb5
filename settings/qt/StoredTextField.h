#pragma once

#include <string>

class QLineEdit;

namespace zelta {

// Puts stored 8-bit text into a line edit and reads it back. While the edit still shows exactly
// what was put in, the original bytes come back unchanged (older files hold Windows-1251 text,
// and the dictionaries compare bytes); text the user changed comes back as UTF-8.
class StoredTextField
{
public:
    explicit StoredTextField(QLineEdit* edit = nullptr) : m_edit(edit) {}

    void show(const std::string& bytes);
    std::string read() const;

private:
    QLineEdit* m_edit;
    std::string m_shown;
};

} // namespace zelta
