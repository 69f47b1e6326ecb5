#include "ui/DialogBuilder.h"

#include "resources/ResourceIds.h"
#include "ui/DialogUnits.h"
#include "ui/PictureToggleButton.h"
#include "ui/ResourceImages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QString fromUtf8Text(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Qt::Alignment labelAlignment(unsigned notes)
{
    Qt::Alignment alignment = Qt::AlignLeft;
    if (notes & NoteCentre) {
        alignment = Qt::AlignHCenter;
    } else if (notes & NoteRight) {
        alignment = Qt::AlignRight;
    }
    return alignment | ((notes & NoteCentreImage) ? Qt::AlignVCenter : Qt::AlignTop);
}

} // namespace

void DialogBuilder::alignLabelsWithFields(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    }
}

QFont DialogBuilder::dialogFont(const DialogTemplate& dialog)
{
    QFont font = dialog.fontFamily == "MS Shell Dlg" ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                                     : QFont(fromUtf8Text(dialog.fontFamily));
    font.setPointSize(dialog.fontPointSize);
    return font;
}

bool DialogBuilder::build(QWidget* window, int templateId, const Factory& factory)
{
    const DialogTemplate* dialog = findDialogTemplate(templateId);
    if (!dialog) {
        return false;
    }
    build(window, *dialog, factory);
    return true;
}

void DialogBuilder::build(QWidget* window, const DialogTemplate& dialog, const Factory& factory)
{
    const QFont font = dialogFont(dialog);
    window->setFont(font);
    const DialogUnits units(font);

    Qt::WindowFlags flags = Qt::Dialog;
    if (dialog.style & StyleFrameless) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (dialog.style & StyleTopmost) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    window->setWindowFlags(flags);
    window->setWindowTitle(fromUtf8Text(dialog.caption));
    window->setFixedSize(units.xPixels(dialog.width), units.yPixels(dialog.height));

    auto* asDialog = qobject_cast<QDialog*>(window);
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = factory ? factory(control, window) : nullptr;
        if (!widget) {
            widget = createStandard(control, window);
        }
        apply(control, widget, units);
        if (control.kind == ControlKind::GroupBox) {
            widget->lower(); // a frame lies behind the controls it frames
        }
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (asDialog && button && (control.id == IDOK || control.id == IDCANCEL)) {
            QObject::connect(button, &QAbstractButton::clicked, asDialog,
                             control.id == IDOK ? &QDialog::accept : &QDialog::reject);
        }
    }
}

QWidget* DialogBuilder::createStandard(const ControlTemplate& control, QWidget* parent)
{
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::OwnerDrawButton:
        return new QPushButton(parent);
    case ControlKind::Label:
    case ControlKind::Picture:
        return new QLabel(parent);
    case ControlKind::Edit:
        if (control.notes & NoteMultiLine) {
            return new QPlainTextEdit(parent);
        }
        return new QLineEdit(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(parent);
    case ControlKind::PictureCheckBox:
        return new PictureToggleButton(parent);
    case ControlKind::DropDownList:
        return new QComboBox(parent);
    case ControlKind::ListBox:
        return new QListWidget(parent);
    case ControlKind::ListView:
        return new QTreeWidget(parent);
    case ControlKind::DatePicker:
        return new QDateEdit(parent);
    case ControlKind::GroupBox:
        return new QGroupBox(parent);
    }
    return new QWidget(parent);
}

void DialogBuilder::apply(const ControlTemplate& control, QWidget* widget, const DialogUnits& units)
{
    if (control.id != NO_CONTROL_ID) {
        widget->setObjectName(QString::number(control.id));
    }
    QRect place = units.rect(control.x, control.y, control.width, control.height);
    const QString text = fromUtf8Text(control.text);

    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (control.kind == ControlKind::Picture) {
            const QPixmap picture = resourceBitmap(control.bitmap);
            label->setPixmap(picture);
            if (!picture.isNull()) {
                place.setSize(picture.size()); // a picture control takes its bitmap's size
            }
        } else {
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
            label->setAlignment(labelAlignment(control.notes));
            label->setWordWrap(!(control.notes & NoteCentreImage));
        }
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->setText(text);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setText(text);
        if (control.kind == ControlKind::DefaultPushButton) {
            button->setDefault(true);
        }
        if (control.kind == ControlKind::PictureCheckBox) {
            button->setCheckable(true);
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditable(false);
        combo->setMaxVisibleItems(qMax(1, (control.height - DROP_DOWN_HEIGHT) / 8));
        place.setHeight(units.yPixels(DROP_DOWN_HEIGHT));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(text);
        if (control.notes & NoteHScroll) {
            plain->setLineWrapMode(QPlainTextEdit::NoWrap);
            plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        if (control.notes & NoteVScroll) {
            plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(text);
    } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QLocale(QLocale::Russian).dateFormat(QLocale::ShortFormat));
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        tree->setRootIsDecorated(false);
        tree->setUniformRowHeights(true);
        tree->setAllColumnsShowFocus(true);
        tree->setSelectionBehavior(QAbstractItemView::SelectRows);
        tree->setSelectionMode((control.notes & NoteMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                                 : QAbstractItemView::SingleSelection);
        tree->header()->setSectionsClickable(false);
        tree->header()->setSectionsMovable(false);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->setSelectionMode((control.notes & NoteMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                                 : QAbstractItemView::SingleSelection);
        list->setSortingEnabled(false);
    }
    widget->setGeometry(place);
    if (control.notes & NoteHidden) {
        widget->hide();
    }
}

QWidget* builtControl(const QWidget* window, int id)
{
    return window->findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void controlMismatch(const QWidget* window, int id, const char* name, const char* className)
{
    const QWidget* found = builtControl(window, id);
    qFatal("%s: control %d for %s is %s, not a %s", window->metaObject()->className(), id, name,
           found ? found->metaObject()->className() : "missing", className);
}
