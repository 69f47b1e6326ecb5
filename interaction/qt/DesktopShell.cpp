/*
 * Decides whether a text may go to the desktop and as which URL, then opens it. urlFor tries the
 * text as an absolute local path first and as a strict URL second; an invalid QUrl means refusal,
 * and open then returns false without calling the desktop.
 */
#include "interaction/qt/DesktopShell.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>

namespace zelta {

namespace {

QUrl existingLocalFile(const QString& path)
{
    const QFileInfo info(path);
    // A relative path is refused, so the result never depends on the current directory.
    if (path.isEmpty() || !info.isAbsolute() || !info.exists()) {
        return {};
    }
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

} // namespace

QUrl DesktopShell::urlFor(const std::string& pathOrAddress)
{
    const QString path = QFile::decodeName(pathOrAddress.c_str());
    if (pathOrAddress.size() != std::char_traits<char>::length(pathOrAddress.c_str())) {
        return {}; // embedded zero byte: the text is not what it seems
    }
    if (const QUrl local = existingLocalFile(path); local.isValid()) {
        return local;
    }
    const QUrl url(QString::fromUtf8(pathOrAddress.c_str()), QUrl::StrictMode);
    if (!url.isValid()) {
        return {};
    }
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty()) {
        return url;
    }
    if (scheme == QLatin1String("file") && url.isLocalFile()) {
        // A file address must pass the same existence test as a plain path.
        return existingLocalFile(url.toLocalFile());
    }
    return {};
}

bool DesktopShell::open(const std::string& pathOrAddress)
{
    const QUrl target = urlFor(pathOrAddress);
    return target.isValid() && QDesktopServices::openUrl(target);
}

} // namespace zelta
