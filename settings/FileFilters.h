#pragma once

namespace zelta {

// The filters of the file dialogs that choose the program's own files (see FileDialogs).
inline constexpr const char* TEXT_FILE_FILTER = "Текстовые файлы (*.txt)|*.txt|Все файлы (*)|*||";
inline constexpr const char* PROTOCOL_FILE_FILTER = "Протоколы Zelta (*.zlg)|*.zlg|Все файлы (*)|*||";

} // namespace zelta
