// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "userdialogs.h"

#include <QList>
#include <QPointer>

class QDialog;

// The platform's standard file dialogs and message box, opened window-modal without a nested event
// loop. Dialogs still open when this object goes are closed without answering.
class StandardDialogs : public UserDialogs {
public:
    StandardDialogs() = default;
    StandardDialogs(const StandardDialogs &) = delete;
    StandardDialogs &operator=(const StandardDialogs &) = delete;
    ~StandardDialogs() override;

    void openFileName(QWidget *parent, const QString &caption, const QString &directory,
        const QString &filter, FileChosen chosen) override;
    void saveFileName(QWidget *parent, const QString &caption, const QString &directory,
        const QString &suggestedName, const QString &filter, FileChosen chosen) override;
    void warning(QWidget *parent, const QString &title, const QString &text) override;

private:
    void track(QDialog *dialog);

    QList<QPointer<QDialog>> m_open;
};
