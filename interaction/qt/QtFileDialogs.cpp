/*
 * Runs Qt's file dialog for opening and saving and converts both ways: the request's bytes to
 * QStrings, and the chosen name back to file system bytes. openFile and saveFile differ only in
 * the accept mode they hand to run, which writes path only after the dialog was accepted with a
 * file.
 */
#include "interaction/qt/QtFileDialogs.h"

#include "platform/qt/DisplayText.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace zelta {

QStringList QtFileDialogs::nameFilters(const std::string& filter)
{
    const QStringList parts = displayText(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Descriptions and patterns alternate. "A|*.a|B|*.*||" splits into six parts, the last two
    // empty, so the pass at i = 4 finds an empty description and stops.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        if (description.isEmpty()) {
            break; // the closing "||"
        }
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString p = pattern.trimmed();
            patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        }
        if (patterns.isEmpty()) {
            patterns << QStringLiteral("*");
        }
        // Removes patterns already written in the description, which would otherwise appear twice:
        // "Text Files (*.txt)" shrinks to "Text Files" before the parentheses are added again from
        // the pattern part.
        static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
        description.remove(trailingPatterns);
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

bool QtFileDialogs::openFile(const Request& request, std::string& path)
{
    return run(request, QFileDialog::AcceptOpen, path);
}

bool QtFileDialogs::saveFile(const Request& request, std::string& path)
{
    return run(request, QFileDialog::AcceptSave, path);
}

bool QtFileDialogs::run(const Request& request, QFileDialog::AcceptMode mode, std::string& path)
{
    const bool save = mode == QFileDialog::AcceptSave;
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(mode);
    // mustExist counts for opening only; a save dialog accepts a new name whatever the request
    // says.
    dialog.setFileMode(!save && request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (save && !request.confirmOverwrite) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (!request.defaultExtension.empty()) {
        dialog.setDefaultSuffix(QFile::decodeName(request.defaultExtension.c_str()));
    }
    if (!request.initialPath.empty()) {
        const QFileInfo initial(QFile::decodeName(request.initialPath.c_str()));
        // An existing folder is just shown. For anything else the folder part is shown and the
        // last part becomes the suggested file name, even if no such file exists yet.
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QByteArray chosen = QFile::encodeName(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
    path.assign(chosen.constData(), static_cast<size_t>(chosen.size()));
    return true;
}

} // namespace zelta
