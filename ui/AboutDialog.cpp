/*
 * Fills the About box from its generated form, then loads the picture and hides the platform note.
 */
#include "ui/AboutDialog.h"

#include "resources/ResourceIds.h"
#include "ui/DialogButtons.h"
#include "ui/ResourceImages.h"

#include "ui_AboutDialog.h"

namespace zelta {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::AboutDialog>())
{
    m_ui->setupUi(this);
    setUpDialogButtons(*m_ui->buttonBox);
    m_ui->picture->setPixmap(resourceBitmap(IDB_ABOUT));
    m_ui->platformNote->hide();
}

// Defined here, where the form class is complete, because unique_ptr needs that to delete it.
AboutDialog::~AboutDialog() = default;

} // namespace zelta
