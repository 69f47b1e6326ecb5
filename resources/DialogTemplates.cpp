#include "resources/DialogTemplate.h"

#include "resources/ResourceIds.h"

#include <algorithm>

namespace {

using K = ControlKind;
const char* const DIALOG_FONT = "MS Shell Dlg";

DialogTemplate mainDialog()
{
    DialogTemplate dialog{IDD_MAIN,
                          181,
                          66,
                          "Верталь-Time",
                          DIALOG_FONT,
                          8,
                          StyleFrameless,
                          {
                              {K::Label, IDC_MAIN_CAPTION, "Верталь-Time", 0, 2, 144, 8},
                              {K::OwnerDrawButton, IDC_MAIN_HIDE, "", 152, 1, 11, 10},
                              {K::OwnerDrawButton, IDC_MAIN_CLOSE, "", 164, 1, 11, 10},
                              {K::Label, IDC_MAIN_STATUS, "status", 7, 13, 167, 8},
                              {K::Label, IDC_MAIN_PROJECT_CAPTION, "ПРОЕКТ", 7, 26, 30, 8},
                              {K::DropDownList, IDC_MAIN_PROJECT, "", 42, 24, 99, 102, NoteUnsorted},
                              {K::Label, IDC_MAIN_TASK_CAPTION, "ЗАДАЧА", 7, 40, 29, 8},
                              {K::DropDownList, IDC_MAIN_TASK, "", 42, 38, 99, 84, NoteUnsorted},
                              {K::OwnerDrawButton, IDC_MAIN_WEB, "", 147, 24, 32, 23},
                          }};
    const int xs[IDC_MAIN_SHORTCUT_COUNT] = {6, 24, 43, 62, 81, 100, 119};
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        dialog.controls.push_back(
            {K::PictureCheckBox, IDC_MAIN_SHORTCUT_1 + i, "", xs[i], 53, i == 0 ? 18 : 19, 13});
    }
    dialog.controls.push_back({K::PictureCheckBox, IDC_MAIN_MENU_BUTTON, "", 150, 53, 31, 13});
    return dialog;
}

} // namespace

const std::vector<DialogTemplate>& dialogTemplates()
{
    static const std::vector<DialogTemplate> all = {mainDialog()};
    return all;
}

const DialogTemplate* findDialogTemplate(int id)
{
    const auto& all = dialogTemplates();
    const auto found =
        std::find_if(all.begin(), all.end(), [id](const DialogTemplate& d) { return d.id == id; });
    return found == all.end() ? nullptr : &*found;
}
