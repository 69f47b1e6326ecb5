#pragma once

namespace zelta {

// The filters of the file dialogs that choose the program's own files (see FileDialogs).
inline constexpr const char* textFileFilter = "Текстовые файлы (*.txt)|*.txt|Все файлы (*)|*||";
inline constexpr const char* protocolFileFilter = "Протоколы Zelta (*.zlg)|*.zlg|Все файлы (*)|*||";

} // namespace zelta
