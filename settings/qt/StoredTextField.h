#pragma once

#include <string>

class QLineEdit;

// Puts stored 8-bit text into a line edit and reads it back. While the edit still shows exactly
// what was put in, the original bytes come back unchanged (older files hold Windows-1251 text,
// and the dictionaries compare bytes); text the user changed comes back as UTF-8.
class CStoredTextField
{
public:
    explicit CStoredTextField(QLineEdit* edit = nullptr) : edit(edit) {}

    void Show(const std::string& bytes);
    std::string Read() const;

private:
    QLineEdit* edit;
    std::string shown;
};
