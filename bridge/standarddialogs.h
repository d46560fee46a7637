// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "userdialogs.h"

// The platform's standard file dialogs and message box.
class StandardDialogs : public UserDialogs {
public:
    QString openFileName(
        QWidget *parent, const QString &caption, const QString &directory, const QString &filter) override;
    QString saveFileName(
        QWidget *parent, const QString &caption, const QString &directory, const QString &filter) override;
    void warning(QWidget *parent, const QString &title, const QString &text) override;
};
