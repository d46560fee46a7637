// SPDX-License-Identifier: GPL-3.0-or-later
// The standard dialogs open with open()/show() and answer through a callback: exec() or the static
// QFileDialog helpers would run other UI handlers inside the one that asked.
#include "standarddialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include <memory>
#include <utility>

namespace {

// A start folder that does not exist (no Desktop on this machine) would be taken as a file name.
QString existingFolder(const QString &directory)
{
    return QFileInfo(directory).isDir() ? directory : QDir::homePath();
}

QFileDialog *fileDialog(QWidget *parent, const QString &caption, const QString &directory,
    const QString &filter, UserDialogs::FileChosen chosen)
{
    auto *dialog = new QFileDialog(parent, caption, existingFolder(directory), filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // One answer per dialog: accepted with a file, or cancelled (also closed by the window manager).
    auto answer = std::make_shared<UserDialogs::FileChosen>(std::move(chosen));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer](int result) {
        if (!*answer)
            return;
        const QStringList files = dialog->selectedFiles();
        const UserDialogs::FileChosen call = std::exchange(*answer, nullptr);
        call(result == QDialog::Accepted && !files.isEmpty() ? files.constFirst() : QString());
    });
    return dialog;
}

} // namespace

StandardDialogs::~StandardDialogs()
{
    for (const QPointer<QDialog> &dialog : std::as_const(m_open))
        delete dialog.data();
}

void StandardDialogs::track(QDialog *dialog)
{
    m_open.removeAll(QPointer<QDialog>());
    m_open.append(dialog);
}

void StandardDialogs::openFileName(QWidget *parent, const QString &caption, const QString &directory,
    const QString &filter, FileChosen chosen)
{
    QFileDialog *dialog = fileDialog(parent, caption, directory, filter, std::move(chosen));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    track(dialog);
    dialog->open();
}

void StandardDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &directory,
    const QString &suggestedName, const QString &filter, FileChosen chosen)
{
    QFileDialog *dialog = fileDialog(parent, caption, directory, filter, std::move(chosen));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without the extension gets the filter's, so the open dialog lists the file later.
    static const QRegularExpression extension(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = extension.match(filter);
    if (match.hasMatch())
        dialog->setDefaultSuffix(match.captured(1));
    if (!suggestedName.isEmpty())
        dialog->selectFile(suggestedName);
    track(dialog);
    dialog->open();
}

void StandardDialogs::warning(QWidget *parent, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    track(box);
    box->open();
}
