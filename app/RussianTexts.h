#pragma once

class QCoreApplication;

namespace zelta {

// Every text of the program is Russian, so Qt's own texts (file dialogs, standard buttons) and its
// dates and calendars are Russian too, whatever language the desktop speaks. False when Qt's
// Russian translations are not installed: those texts then stay English.
bool useRussianTexts(QCoreApplication& application);

} // namespace zelta
