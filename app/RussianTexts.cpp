#include "app/RussianTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelta {

bool useRussianTexts(QCoreApplication& application)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto* translator = new QTranslator(&application);
    // A program linked with Qt statically carries the texts itself; otherwise they come with Qt.
    const QString folder = QFile::exists(QStringLiteral(":/translations/qtbase_ru.qm"))
                               ? QStringLiteral(":/translations")
                               : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zelta
