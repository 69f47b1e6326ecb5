#include "ui/ResourceImages.h"

#include <QFile>

// The pictures live in the static library; registering them here keeps the linker from dropping
// them from programs that only use them through these functions. Outside any namespace, as the
// registration macro requires.
static void registerPictures()
{
    static bool registered = false;
    if (!registered) {
        Q_INIT_RESOURCE(art);
        registered = true;
    }
}

namespace zelta {

namespace {

QString picturePath(int id)
{
    return QStringLiteral(":/art/%1.png").arg(id);
}

} // namespace

QPixmap resourceBitmap(int id)
{
    registerPictures();
    QPixmap pixmap;
    if (QFile::exists(picturePath(id))) {
        pixmap.load(picturePath(id));
    }
    return pixmap;
}

QIcon resourceIcon(int id)
{
    const QPixmap pixmap = resourceBitmap(id);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace zelta
