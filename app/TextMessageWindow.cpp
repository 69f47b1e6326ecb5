/*
 * Builds the dialog for one call and blocks in exec() until it closes.
 */
#include "app/TextMessageWindow.h"

#include "ui/TextMessageDialog.h"

namespace zelta {

void TextMessageWindow::show(const std::string& caption, const std::string& text)
{
    TextMessageDialog dialog(caption, text);
    dialog.exec();
}

} // namespace zelta
