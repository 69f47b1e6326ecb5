/*
 * Runs the text message and about dialogs modally and checks their texts, layout and pictures,
 * then loads the image resources by id and checks their sizes. Since exec blocks, the checks that
 * need a visible dialog and the click that closes it are registered beforehand through
 * whenModalShown.
 */
#include "resources/ResourceIds.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/AboutDialog.h"
#include "ui/ResourceImages.h"
#include "ui/TextMessageDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace zelta {

namespace {

// Long lines wrap, so nothing has to be scrolled sideways; many lines scroll down.
TEST(TextMessageDialog, LongMessagesWrapAndScrollInsideAFixedDialog)
{
    // This first line is long enough to wrap, which the line count below relies on; the 400 short
    // ones that follow force the vertical scroll bar.
    std::string text =
        "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n";
    for (int i = 0; i < 400; ++i) {
        text += "Строка " + std::to_string(i) + " протокола не распознана\r\n";
    }
    TextMessageDialog dialog("Ошибка при чтении протокола", text);
    const QSize before = dialog.size();
    auto* edit = control<QPlainTextEdit>(&dialog, "messageEdit");
    // Has to be registered before exec, which does not return until the dialog closes. The click
    // on okButton at the end is what makes exec return Accepted.
    whenModalShown([&](QWidget* shown) {
        EXPECT_EQ(shown, &dialog);
        // The size taken before showing must still hold, so a long text may not stretch the
        // dialog.
        EXPECT_EQ(dialog.size(), before);
        EXPECT_GT(edit->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(edit->horizontalScrollBar()->maximum(), 0);
        // Laid out on demand: asking for the block's place lays it out.
        const QTextBlock first = edit->document()->firstBlock();
        edit->document()->documentLayout()->blockBoundingRect(first);
        EXPECT_GT(first.layout()->lineCount(), 1);
        control<QPushButton>(&dialog, "okButton")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ошибка при чтении протокола"));
    EXPECT_EQ(edit->document()->blockCount(), 402); // 401 lines and the empty one after the last break
    EXPECT_EQ(edit->document()->findBlockByNumber(4).text(),
              QStringLiteral("Строка 3 протокола не распознана"));
}

TEST(TextMessageDialog, OldEightBitTextIsReadable)
{
    // Windows-1251 bytes, one per letter. They are not valid UTF-8, so reading them as such would
    // not give the expected words; caption and text are both checked.
    TextMessageDialog dialog("\xCE\xF8\xE8\xE1\xEA\xE0", "\xD1\xF2\xF0\xEE\xEA\xE0");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ошибка"));
    EXPECT_EQ(control<QPlainTextEdit>(&dialog, "messageEdit")->toPlainText(), QStringLiteral("Строка"));
}

TEST(AboutDialog, ShowsTitlePictureAndHidesThePlatformNote)
{
    AboutDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О программе Верталь-Time v3.0"));
    // Asked before the dialog is shown, when isVisible would be false for any child and prove
    // nothing.
    EXPECT_TRUE(control<QLabel>(&dialog, "platformNote")->isHidden());
    auto* picture = control<QLabel>(&dialog, "picture");
    EXPECT_EQ(picture->pixmap().size(), QSize(53, 42));
    whenModalShown([&](QWidget*) { control<QPushButton>(&dialog, "okButton")->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

TEST(ResourceImages, EveryBitmapAndIconIsThere)
{
    for (int i = 0; i < shortcutIconCount; ++i) {
        EXPECT_EQ(resourceBitmap(colourIconBitmaps[i]).size(), QSize(16, 16)) << i;
        EXPECT_EQ(resourceBitmap(greyIconBitmaps[i]).size(), QSize(16, 16)) << i;
    }
    for (int id : webFrameBitmaps) {
        EXPECT_EQ(resourceBitmap(id).size(), QSize(53, 42)) << id;
    }
    EXPECT_EQ(resourceBitmap(IDB_MENU_NORMAL).size(), QSize(16, 16));
    EXPECT_EQ(resourceBitmap(IDB_MENU_HOT).size(), QSize(16, 16));
    EXPECT_EQ(resourceBitmap(IDB_ABOUT).size(), QSize(53, 42));
    EXPECT_FALSE(resourceIcon(IDI_MAIN_LARGE).isNull());
    EXPECT_FALSE(resourceIcon(IDI_MAIN_SMALL).isNull());
    // An id without a bitmap gives a null pixmap and not a substitute picture.
    EXPECT_TRUE(resourceBitmap(999).isNull());
    // The grey set really is grey.
    const QImage grey = resourceBitmap(greyIconBitmaps[0]).toImage();
    // Equal red, green and blue make a grey; the sample is one pixel near the centre of the first
    // 16 by 16 icon.
    const QRgb centre = grey.pixel(8, 8);
    EXPECT_EQ(qRed(centre), qGreen(centre));
    EXPECT_EQ(qGreen(centre), qBlue(centre));
}

} // namespace

} // namespace zelta
