#include "ui/ResourceImages.h"

#include <QFile>

// The pictures live in the static library; registering them here keeps the linker from dropping
// them from programs that only use them through these functions. Outside any namespace, as the
// registration macro requires.
static void RegisterPictures()
{
    static bool registered = false;
    if (!registered) {
        Q_INIT_RESOURCE(art);
        registered = true;
    }
}

namespace {

QString PicturePath(int id)
{
    return QStringLiteral(":/art/%1.png").arg(id);
}

} // namespace

QPixmap ResourceBitmap(int id)
{
    RegisterPictures();
    QPixmap pixmap;
    if (QFile::exists(PicturePath(id))) {
        pixmap.load(PicturePath(id));
    }
    return pixmap;
}

QIcon ResourceIcon(int id)
{
    const QPixmap pixmap = ResourceBitmap(id);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
