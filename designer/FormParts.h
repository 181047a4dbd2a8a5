// Small pieces the program's dialogs share: controls named as the forms name them, digit-only
// edits, and the OK and Cancel buttons under a form's rows.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QString>

namespace designer {

template <typename Control>
Control* Named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// An edit that takes digits only.
inline QLineEdit* DigitsEdit(QWidget* parent, const char* name, const char* text)
{
    auto* edit = Named(new QLineEdit(QString::fromLatin1(text), parent), name);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

inline QDialogButtonBox* AddButtons(QDialog* dialog, QFormLayout* rows, QDialogButtonBox::StandardButtons which)
{
    auto* buttons = new QDialogButtonBox(which, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    rows->addRow(buttons);
    return buttons;
}

inline QDialogButtonBox* AddOkButton(QDialog* dialog, QFormLayout* rows)
{
    return AddButtons(dialog, rows, QDialogButtonBox::Ok);
}

inline QDialogButtonBox* AddOkCancelButtons(QDialog* dialog, QFormLayout* rows)
{
    return AddButtons(dialog, rows, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

}  // namespace designer
