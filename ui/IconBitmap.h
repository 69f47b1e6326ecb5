#pragma once

#include <QPixmap>

// A shortcut icon picture (colour or grey variant). The logic only hands pointers to it around;
// the widgets show it.
struct IconBitmap
{
    QPixmap pixmap;
};

// The picture behind a bitmap pointer; a null pixmap for none.
inline QPixmap iconPixmap(const IconBitmap* bitmap)
{
    return bitmap ? bitmap->pixmap : QPixmap();
}
